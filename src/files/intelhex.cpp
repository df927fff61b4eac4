/*
 * Converts a binary out-file into Intel HEX text and writes it next to its source. ConvertOutToHex
 * builds the whole text in memory from 32-byte data records, with extended segment records at 64
 * KiB steps and a closing end record. ConvertFileToHex reads the input, converts it, writes it and
 * reports any failure in a message box. FileConvStart turns a chosen file name into the matching
 * .out and .hex names and runs the conversion with an announcement.
 */
#include "files/intelhex.h"

#include <algorithm>
#include <cstdio>

#include "files/ownfiles.h"
#include "platform/error.h"
#include "platform/paths.h"
#include "platform/safefile.h"
#include "platform/host.h"

namespace kv {

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

// Only the low eight bits of b are written, high nibble first, so callers may pass wider values
// already masked or not.
void AddHexByte(std::string& s, unsigned b) {
    s += kHexDigits[(b >> 4) & 15];
    s += kHexDigits[b & 15];
}

// One record: ":" length, address, type, data, checksum, CR LF.
void AddRecord(std::string& out, unsigned type, uint32_t address, const unsigned char* data, size_t n) {
    // The checksum is the two's complement of the byte sum of length, both address bytes, type and
    // data; only the low 16 bits of the address go into the record. For the end record the sum is
    // 1, so (256 - 1) % 256 = 0xFF, as in ":00000001FF"; the outer % 256 turns a sum that is a
    // multiple of 256 into 00 rather than 0x100.
    unsigned sum = static_cast<unsigned>(n) + ((address >> 8) & 0xFF) + (address & 0xFF) + type;
    out += ':';
    AddHexByte(out, static_cast<unsigned>(n));
    AddHexByte(out, (address >> 8) & 0xFF);
    AddHexByte(out, address & 0xFF);
    AddHexByte(out, type);
    for (size_t i = 0; i < n; ++i) {
        AddHexByte(out, data[i]);
        sum += data[i];
    }
    AddHexByte(out, (256 - sum % 256) % 256);
    out += "\r\n";
}

}  // namespace

bool ConvertOutToHex(const std::string& in, std::string& out) {
    // Inputs at or above the limit are refused, and out is left untouched.
    if (static_cast<int64_t>(in.size()) >= kHexInputLimit) return false;
    std::string r;
    // Each byte takes two hex digits, and each full 32-byte record adds 13 characters: ":", length
    // 2, address 4, type 2, checksum 2 and CR LF 2. The extra 16 cover the end record.
    r.reserve(in.size() * 2 + in.size() / 32 * 13 + 16);
    const auto* bytes = reinterpret_cast<const unsigned char*>(in.data());
    uint32_t address = 0;
    while (address < in.size()) {
        const size_t n = std::min<size_t>(32, in.size() - address);
        AddRecord(r, 0x00, address, bytes + address, n);
        address += static_cast<uint32_t>(n);
        // After a full record ends on a 64 KiB boundary, a type 02 record sets the segment base so
        // the next 16-bit record addresses restart at 0. At address 65536 the segment is 65536 /
        // 16 = 0x1000, giving ":020000021000EC".
        if (n == 32 && address % 65536 == 0) {
            const uint32_t segment = address / 16;
            const unsigned char seg[2] = {static_cast<unsigned char>(segment >> 8),
                                          static_cast<unsigned char>(segment & 0xFF)};
            AddRecord(r, 0x02, 0, seg, 2);
        }
    }
    r += ":00000001FF\r\n";
    // The result replaces out only once it is complete, so a failed call never leaves half a
    // conversion in it.
    out.swap(r);
    return true;
}

bool ConvertFileToHex(const std::string& inPath, const std::string& outPath, bool announce) {
    // The refusal comes before SetBusy, so a refused name never changes the busy state.
    if (RefuseOwnFile(outPath)) return false;
    SetBusy(true);
    std::string data;
    std::string message;
    // Every failure leaves a message; an empty message at the end means success.
    if (!FileExists(inPath) || !ReadWholeFile(inPath, data)) {
        message = inPath + " not found!";
    } else {
        std::string hex;
        std::string error;
        if (!ConvertOutToHex(data, hex)) message = FileMessage(inPath, "The file is too large for Intel HEX (1 MB or more).");
        else if (!SafeWriteFile(outPath, hex, &error)) message = FileMessage(outPath, error);
    }
    // Busy is cleared before any message box, so the box is not shown under a busy state.
    SetBusy(false);
    if (!message.empty()) {
        MsgBox(message, vbCritical + vbOKOnly);
        return false;
    }
    if (announce) MsgBox("Conversion ready!", vbOKOnly);
    return true;
}

bool FileConvNames(const std::string& fileName, std::string& outFile, std::string& hexFile) {
    // The extension is looked for in the last component only, so a dot in a
    // folder name is left alone.
    const size_t slash = fileName.find_last_of("\\/");
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // For "C:\a.b\proj.txl" the base is "C:\a.b\proj", giving "proj.out" and "proj.hex" in that
    // folder; "C:\a.b\proj" has its only dot before the name and yields false.
    const size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || dot < nameStart) return false;
    const std::string base = fileName.substr(0, dot);
    outFile = base + ".out";
    hexFile = base + ".hex";
    return true;
}

bool FileConvStart(const std::string& fileName) {
    // An empty name means nothing was chosen, which counts as success with no work done.
    if (fileName.empty()) return true;
    std::string outFile, hexFile;
    if (!FileConvNames(fileName, outFile, hexFile)) {
        MsgBox(fileName + ":\rThe name has no extension; name an out-file (*.out).", vbCritical + vbOKOnly);
        return false;
    }
    // Whatever extension was chosen, the input is always the .out beside it, so "x.txl" converts
    // "x.out" into "x.hex".
    return ConvertFileToHex(outFile, hexFile, true);
}

}  // namespace kv
