// Whole entries copied from the destination or the extra-text list into the
// main window's copy buffers and pasted back under free numbers.
//
// A buffer keeps each copied record at its own number. Pasting puts a record
// back at that number when it is free there, otherwise under a number the
// user names; the buffer stays, so the same records can be pasted again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kv {

struct DestRecord;

// The texts of the buffers, kept from the main window's last activation:
// the message when an extra-text buffer is dropped (S145) and the prompts
// for a new destination (S146) and extra-text number (S147).
struct CopyBufferTexts {
    std::string cancelled = "Operation 'Copy Extratexts' canceled!";
    std::string newDestNumber = "Enter new destnumber";
    std::string newExtraNumber = "Enter new extranumber";
};
void SetCopyBufferTexts(const CopyBufferTexts& texts);

// Copies the destinations of the given list lines (the lines marked in the
// destination list, which need not be the entry the pictures show) into an
// emptied destination buffer; the status bar names them ("Copied:
// Destination 3."). A line names its number in its first four characters,
// or its code while codes are on.
void CopyDestRecords(const std::vector<std::string>& selectedLines);
// The same for extra texts; the buffer remembers whether extra texts were
// kept per sign when they were copied.
void CopyExtraRecords(const std::vector<std::string>& selectedLines);

bool DestBufferFilled();
bool ExtraBufferFilled();

// Asks for a number: prompt, title, proposed text; the answer ("" when
// cancelled).
using NumberAsker = std::function<std::string(const std::string&, const std::string&, const std::string&)>;

// Pastes every buffered destination (1..9999) in number order, as one plan
// written at the end: at its own number when that is free (the record keeps
// its code), else under the number the user gives (proposed: the highest
// number in use + 1, or the first free number when that is past 9999),
// which the record then takes as its code. An answer that is not a number
// of 1..9999 ("Type a number from 1 to 9999.") or names a destination in
// use ("Destination 9999 exists") is said and asked for again; an empty
// answer skips the record. With codes a destination is known by its code: one
// whose code no destination has goes in under it; else the user types a
// code (proposed: the next free code after the last line's), taken as the
// number box takes it (`0145` stays `0145`), and a code in use ("Destination
// 0145 exists") is asked for again; the record takes a free number. Every
// pasted record gets its line among the list's lines. Where no number is
// free, nothing is asked: after the paste "No free number left!" names the
// records not pasted. Where the paste writes the entry the window names or
// the pictures show, an edit no Save stored is asked about first, and the
// window then shows what that entry holds. Returns the number of records
// pasted.
int PasteDestRecords(const NumberAsker& ask);
// The same for buffered extra texts (1..999).
int PasteExtraRecords(const NumberAsker& ask);

// Drops an extra-text buffer that was copied while extra texts were kept
// per sign differently from now, with an information message. A
// destination buffer stays.
void CheckCopyBuffer();

// Hands every copied record that may hold per-sign sections to fn: the
// destinations, and the extra texts when they were copied with per-sign
// sections (so that a renamed or readdressed sign's sections follow it into
// the buffer too).
void ForEachCopiedRecord(const std::function<void(DestRecord&)>& fn);

void ResetCopyBuffer();

}  // namespace kv
