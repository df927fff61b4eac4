// Project file commands:
//   kivar-probe txl-dump FILE                     every field of a project file
//   kivar-probe txl-copy IN OUT [--version N]     read, then write (in version N)
//   kivar-probe gen-project OUT --dest N --extra M --signs K --pages P [--version V] [--routes [--data DIR]]
#include <cstdio>
#include <string>

#include "data/destcodes.h"
#include "data/headmode.h"
#include "data/records.h"
#include "data/signtable.h"
#include "data/userfields.h"
#include "engine/routenumber.h"
#include "files/document.h"
#include "files/outoptions.h"
#include "files/txlread.h"
#include "files/txlsynth.h"
#include "files/txlwrite.h"
#include "files/txlformat.h"
#include "platform/vb.h"
#include "gen_routes.h"
#include "platform/paths.h"
#include "probe.h"
#include "probe_data.h"
#include "engine/routenolayout.h"

namespace {

// A text in double quotes, its backslashes as \x5c.
std::string Quoted(const std::string& s) { return probe::Quoted(s, true); }

void Line(const std::string& name, const std::string& value) { std::printf("%s: %s\n", name.c_str(), value.c_str()); }
void Line(const std::string& name, long value) { std::printf("%s: %ld\n", name.c_str(), value); }

// Prints one record on a header line and three indented lines. The flag, code and srad fields are
// added only for destinations, so extra texts show just their change time. Text, SignData and
// AltText are printed as hex bytes.
void DumpRecord(const char* kind, int index, const kv::DestRecord& d, bool dest) {
    std::printf("%s %d: time %d", kind, index, d.ChangeTime);
    if (dest) std::printf(" flag %d code %s srad %s", d.Flag, Quoted(d.Code).c_str(), Quoted(d.Srad).c_str());
    std::printf("\n  Text: %s\n  SignData: %s\n  AltText: %s\n", probe::HexBytes(d.Text).c_str(),
                probe::HexBytes(d.SignData).c_str(), probe::HexBytes(d.AltText).c_str());
}

}  // namespace

PROBE_COMMAND("txl-dump", "txl-dump FILE") {
    if (args.size() != 1) return probe::Usage("txl-dump FILE");
    // The read's result is kept, not acted on: the dump goes on even after a failed read, so
    // whatever was read is still shown, and only the exit status reports the failure.
    const bool ok = probe::ReadProject(args[0]);
    const kv::TxlReadInfo& info = kv::LastTxlReadInfo();
    const int16_t v = info.version;
    Line("version", v);
    Line("tag", Quoted(info.tag));
    Line("route-number count (field 1)", info.lineNoCountField);
    Line("user date", Quoted(kv::gUserDate));
    Line("user responsible", Quoted(kv::gUserResponsible));
    Line("user others", Quoted(kv::gUserOthers));
    Line("user company", Quoted(kv::gUserCompany));
    Line("out-file name", Quoted(info.storedName));
    int signs = 0;
    // gSignEntry is indexed from kFirstSignAddress, so the sign at address a is entry a -
    // kFirstSignAddress. The loop below prints only the entries marked Used.
    for (const auto& se : kv::gSignEntry) signs += se.Used ? 1 : 0;
    Line("signs", signs);
    for (int16_t a = kv::kFirstSignAddress; a <= kv::kLastSignAddress; ++a)
        if (kv::gSignEntry[static_cast<size_t>(a - kv::kFirstSignAddress)].Used)
            Line("sign " + std::to_string(a), Quoted(kv::ComposeSignLine(a)));
    Line("two-direction block", info.twoDirecBlock ? "yes" : "no");
    // The out-file settings are printed only for a known version that stores them. Within them,
    // "route number on" also needs TxlHasLineNumberOn, so the set of lines shown depends on the
    // version read.
    if (kv::IsTxlVersion(v) && kv::TxlHasOutConfig(v)) {
        Line("destination codes", kv::gDestCodesOn);
        Line("sign to show", Quoted(kv::gSignToShow));
        Line("font section on (stored)", info.fontSectionField);
        Line("command row on", kv::gCommandRowOn);
        Line("command-row memories", kv::gComrowMems);
        Line("control info on", kv::gControlInfoOn);
        if (kv::TxlHasLineNumberOn(v)) Line("route number on", kv::gLineNumberOn);
        Line("command file", Quoted(kv::gCommandFile));
        Line("route-number sequence", Quoted(kv::gRouteNumberSeq));
        Line("route-number start index", kv::gRouteNumberStartIndex);
    }
    // Extra texts per sign is printed for version 1 and for every version with route-number
    // fields. The route-number fields below need the latter.
    if (v == 1 || kv::TxlHasRouteNoFields(v)) Line("extra texts per sign (stored)", kv::gExtraPerSign);
    if (kv::TxlHasRouteNoFields(v)) {
        Line("route number at the left", kv::gRouteNoLeft);
        Line("route-number count", kv::gLineNoFieldCount);
        Line("route-number position", kv::gRouteNoPos);
        Line("route-number sample", Quoted(kv::gLineNoFields));
    }
    Line("destinations", static_cast<long>(info.destIndexes.size()));
    // Only the indexes the read reported are dumped, each by its position in the list, so unused
    // records between them are skipped.
    for (int16_t i : info.destIndexes) DumpRecord("destination", i, kv::gDestList[static_cast<size_t>(i)], true);
    Line("extra texts", static_cast<long>(info.extraIndexes.size()));
    for (int16_t i : info.extraIndexes) DumpRecord("extra text", i, kv::gExtraList[static_cast<size_t>(i)], false);
    Line("trailer", info.trailerPresent ? "yes" : "no");
    Line("route-number texts on", kv::gLineNoTableOn);
    // Empty table texts are skipped, so the printed indexes can have gaps, for example 0, 4 and
    // 17.
    for (int i = 0; i < kv::kLineNoTableSize; ++i)
        if (!kv::gLineNoTable[static_cast<size_t>(i)].empty())
            Line("route-number text " + std::to_string(i), Quoted(kv::gLineNoTable[static_cast<size_t>(i)]));
    return ok ? 0 : 1;
}

PROBE_COMMAND("txl-copy", "txl-copy IN OUT [--version N]") {
    probe::Args a = args;
    std::string version;
    // TakeOption removes the option and its value from a, so the size check below counts only IN
    // and OUT, wherever --version stood.
    const bool setVersion = probe::TakeOption(a, "--version", version);
    if (a.size() != 2) return probe::Usage("txl-copy IN OUT [--version N]");
    if (!probe::ReadProject(a[0])) return 1;
    if (setVersion) {
        const auto v = static_cast<int16_t>(kv::Val(version));
        // A version that IsTxlVersion rejects prints the usage, and nothing is written.
        if (!kv::IsTxlVersion(v)) return probe::Usage("txl-copy IN OUT [--version 0..7]");
        // As the out-file options set it: codes on in version 6, as they
        // were in version 7, off otherwise.
        kv::gDestCodesOn = kv::VbBool(v == 6 || (v == 7 && kv::gDestCodesOn));
        // The version is set after the codes setting, because the rule above reads gDestCodesOn as
        // loaded. For example, version 7 keeps codes that were on, and version 5 turns them off.
        kv::gTxlVersion = v;
    }
    // Both copy and gen-project write with gBackupOn at kFalse.
    kv::gBackupOn = kv::kFalse;
    return kv::SaveTxlFile(a[1]) ? 0 : 1;
}

PROBE_COMMAND("gen-project",
              "gen-project OUT --dest N --extra M --signs K --pages P [--version V] [--routes [--data DIR]]") {
    static const char* usage =
        "gen-project OUT --dest N --extra M --signs K --pages P [--version V] [--routes [--data DIR]]";
    probe::Args a = args;
    kv::SyntheticProjectShape spec;
    std::string v, dataDir;
    // Each shape option may be left out; an option not given keeps the value SyntheticProjectShape
    // starts with. Values go through kv::Val and are narrowed by the casts.
    if (probe::TakeOption(a, "--dest", v)) spec.dests = static_cast<int>(kv::Val(v));
    if (probe::TakeOption(a, "--extra", v)) spec.extras = static_cast<int>(kv::Val(v));
    if (probe::TakeOption(a, "--signs", v)) spec.signs = static_cast<int>(kv::Val(v));
    if (probe::TakeOption(a, "--pages", v)) spec.pages = static_cast<int>(kv::Val(v));
    if (probe::TakeOption(a, "--version", v)) spec.version = static_cast<int16_t>(kv::Val(v));
    const bool routes = probe::TakeFlag(a, "--routes");
    // The fonts the route-number fields are typed in: the data folder
    // named, else the one beside the probe, as the program finds its own.
    if (!probe::TakeOption(a, "--data", dataDir)) dataDir = kv::ProgramFolder();
    // After every option is taken, exactly OUT must remain. The version is checked here, so a
    // default version from the shape is checked as well.
    if (a.size() != 1 || !kv::IsTxlVersion(spec.version)) return probe::Usage(usage);
    // The project is built first, because the route typing below writes its pages into the records
    // built here.
    kv::BuildSyntheticProject(spec);
    // Route fields are typed only when there is a sign to type on. TypeRouteFields covers
    // destinations 1 to dests - 1, so --dest 1 types none.
    if (routes && spec.signs > 0) {
        if (!probe::TypeRouteFields(dataDir, spec.dests)) return 1;
        // Record 0 is made again only after the typing, and only when the project has
        // destinations. A failed typing ends with exit status 1, and nothing is saved.
        if (spec.dests > 0) probe::MakeDefaultDestination();
    }
    kv::gBackupOn = kv::kFalse;
    // The exit status is 0 only when the project file was written.
    return kv::SaveTxlFile(a[0]) ? 0 : 1;
}
