// Writing the project file in the format version gTxlVersion. The bytes are
// streamed in pieces into the safe writer as they are made: the new file is
// complete and flushed beside the target before the old one becomes its
// backup and the new one takes the name, so a failure never loses the old
// file.
#pragma once

#include <cstdint>
#include <string>

namespace kv {

class TxlByteWriter;

// Writes the whole project to `path`, taken exactly as written (the
// auto-save file is found without regard to case); a link there stays and
// its file is written, and a write-protected file is refused. The literal
// name "*.txl" only shows S36. Destination codes on: the destination table is put in code order
// first. Unless backups are off (gBackupOn) or `path` is the auto-save file,
// an existing file is kept as its backup (TxlBackupPath); a backup that
// could not be made is said. Returns false when nothing was written; the
// reason is shown unless `reportErrors` is false, and given in `failure`.
bool SaveTxlFile(const std::string& path, bool reportErrors = true, std::string* failure = nullptr);

// The backup of a project file: "route.txl" keeps "route.BAK"; a name whose
// extension is ".txl" spelled otherwise or ".ini" (any letter case) keeps
// its whole name followed by ".BAK" ("route.TXL.BAK", "standard.ini.BAK"),
// so that no two projects share a backup; "" for any other name (no backup).
std::string TxlBackupPath(const std::string& path);

// The bytes of the project file in a version. Throws TxlWriteError when the
// project does not fit the layout (a text longer than 32767 characters).
std::string BuildTxlFile(int16_t version);
// The same bytes, handed to the writer as they are made (it is finished here).
void WriteTxlFile(TxlByteWriter& w, int16_t version);

// The steps of the writing, in file order. The record writers take the
// number of records to write at most (for destinations the list lines and
// destination 0; every extra text with page data is written) and store the
// number actually written before the records.
void WriteTxlHeader(TxlByteWriter& w, int16_t version);
void WriteDestRecords(TxlByteWriter& w, int16_t version, int count);
void WriteExtraRecords(TxlByteWriter& w, int16_t version, int count);
void WriteTxlTrailer(TxlByteWriter& w);

}  // namespace kv
