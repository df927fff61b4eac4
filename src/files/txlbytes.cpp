/*
 * Gives the reader and the writer their byte-level work. The reader keeps one cursor: data_ is the
 * window at hand, pos_ is its next byte and base_ is the window's file offset, and Have widens the
 * window through Refill when a file backs it. The Try and Peek calls fail without consuming, and
 * the throwing calls are built on them. ReadAt and ZeroTailStart look at bytes apart from the
 * cursor. The writer appends little-endian fields to out_ and, with a sink, hands them on once a
 * piece is full.
 */
#include "files/txlbytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace kv {

namespace {

// Little-endian: bytes 0x34 0x12 give 0x1234, and 0xFF 0xFF gives -1 through the unsigned cast.
int16_t DecodeInt(const char* p) {
    const auto lo = static_cast<uint16_t>(static_cast<unsigned char>(p[0]));
    const auto hi = static_cast<uint16_t>(static_cast<unsigned char>(p[1]));
    return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

}  // namespace

TxlByteReader::TxlByteReader(std::FILE* file, size_t size, size_t piece)
    : size_(size), file_(file), unread_(size), piece_(piece) {}

// Keeps the bytes not yet taken and grows the buffer to at least the piece and n. It then reads as
// much of the rest of the file as fits. A reader held in memory has unread_ 0, so it never
// refills.
bool TxlByteReader::Refill(size_t n) {
    if (unread_ == 0) return false;
    const size_t kept = data_.size() - pos_;
    // base_ moves on by what was consumed, so Offset() stays the position counted from the start
    // of the file.
    base_ += pos_;
    // The bytes not yet taken move to the front; the next piece follows them.
    if (kept > 0) std::memmove(buffer_.data(), data_.data() + pos_, kept);
    buffer_.resize(std::max({buffer_.size(), piece_, n}));
    const size_t want = std::min(buffer_.size() - kept, unread_);
    if (std::fread(buffer_.data() + kept, 1, want, file_) != want)
        throw TxlFileError("the file could not be read to its end");
    unread_ -= want;
    data_ = std::string_view(buffer_.data(), kept + want);
    pos_ = 0;
    // Still short when the file ends first: the bytes stay at hand and pos_ is 0, so Offset() is
    // unchanged and nothing is consumed.
    return data_.size() >= n;
}

bool TxlByteReader::TryInt(int16_t& v) {
    if (!Have(2)) return false;
    v = DecodeInt(data_.data() + pos_);
    pos_ += 2;
    return true;
}

bool TxlByteReader::TryRaw(size_t n, std::string& s) {
    if (!Have(n)) return false;
    s.assign(data_.data() + pos_, n);
    pos_ += n;
    return true;
}

bool TxlByteReader::PeekStr(std::string& s) {
    if (!Have(2)) return false;
    const int16_t n = DecodeInt(data_.data() + pos_);
    if (n < 0 || !Have(2 + static_cast<size_t>(n))) return false;
    s.assign(data_.data() + pos_ + 2, static_cast<size_t>(n));
    return true;
}

// Apart from the cursor: from memory it copies out of whole_; from a file it uses pread, which
// leaves the stream's position alone. A failed pread counts as nothing read.
size_t TxlByteReader::ReadAt(size_t offset, char* buf, size_t n) {
    if (offset >= size_) return 0;
    n = std::min(n, size_ - offset);
    if (!file_) {
        std::memcpy(buf, whole_.data() + offset, n);
        return n;
    }
    const ssize_t got = ::pread(::fileno(file_), buf, n, static_cast<off_t>(offset));
    return got < 0 ? 0 : static_cast<size_t>(got);
}

// Example: 100 bytes with zeros from byte 60. With near 80 the forward pass sees only zeros, and
// the backward pass finds byte 59, giving 60. With near 50 the forward pass meets byte 59 and
// gives 100.
size_t TxlByteReader::ZeroTailStart(size_t near) {
    near = std::min(near, size_);
    std::vector<char> buf(kTxlReadPiece);
    // Forward from `near`: a byte other than zero means no zero run reaches
    // back that far. A hole of a sparse file reads as zeros and is skipped.
    for (size_t at = near; at < size_;) {
        size_t data = at, end = size_;
        if (file_) {
            const off_t d = ::lseek(::fileno(file_), static_cast<off_t>(at), SEEK_DATA);
            if (d < 0 && errno == ENXIO) break;  // holes to the end
            if (d >= 0) {
                data = static_cast<size_t>(d);
                const off_t h = ::lseek(::fileno(file_), d, SEEK_HOLE);
                if (h >= 0) end = std::min(size_, static_cast<size_t>(h));
            }
        }
        for (size_t p = data; p < end;) {
            const size_t n = ReadAt(p, buf.data(), std::min(buf.size(), end - p));
            // A read that yields nothing counts as data other than zero.
            if (n == 0) return size_;
            if (std::any_of(buf.begin(), buf.begin() + static_cast<long>(n), [](char c) { return c != 0; })) return size_;
            p += n;
        }
        at = end;
    }
    // Backward from `near` to the last byte other than zero.
    for (size_t at = near; at > 0;) {
        const size_t from = at > buf.size() ? at - buf.size() : 0;
        const size_t n = ReadAt(from, buf.data(), at - from);
        // A short read stops the search where it stands.
        if (n != at - from) return at;
        for (size_t i = n; i > 0; --i)
            if (buf[i - 1] != 0) return from + i;
        at = from;
    }
    return 0;
}

int16_t TxlByteReader::Int() {
    int16_t v = 0;
    if (!TryInt(v)) throw TxlReadError("the file ends inside a number", true);
    return v;
}

std::string TxlByteReader::Raw(size_t n) {
    std::string s;
    if (!TryRaw(n, s)) throw TxlReadError("the file ends inside a text", true);
    return s;
}

std::string TxlByteReader::Str() {
    std::string s;
    StrInto(s);
    return s;
}

void TxlByteReader::StrInto(std::string& s) {
    const int16_t n = Int();
    // A negative length is damage, not an early end, so endOfData stays false.
    if (n < 0) throw TxlReadError("a text length of " + std::to_string(n));
    if (!TryRaw(static_cast<size_t>(n), s))
        throw TxlReadError("the file ends inside a text of " + std::to_string(n) + " characters", true);
}

TxlByteWriter::TxlByteWriter(std::function<void(std::string_view)> out, size_t piece)
    : sink_(std::move(out)), piece_(piece) {
    // Room for a full piece plus one counted string with its length, the most a field can add
    // before Spill hands it on.
    out_.reserve(piece + 2 + kMaxCountedString);
}

void TxlByteWriter::Str(const std::string& s) {
    if (s.size() > kMaxCountedString)
        throw TxlWriteError("a text of " + std::to_string(s.size()) + " characters is longer than the " +
                            std::to_string(kMaxCountedString) + " a project file can hold");
    Int(static_cast<int16_t>(s.size()));
    out_ += s;
    Spill();
}

void TxlByteWriter::Flush() {
    // Hands on everything held, which can pass piece_ by the last field written.
    sink_(out_);
    out_.clear();
}

void TxlByteWriter::Finish() {
    if (sink_ && !out_.empty()) Flush();
}

}  // namespace kv
