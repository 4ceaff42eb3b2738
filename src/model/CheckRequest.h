#pragma once

#include "checker/Checker.h"
#include "common/ByteCodec.h"
#include "document/FileKinds.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tessary {

// What the editor hands the checker: the document's bytes as its file would
// hold them, checked on their own or inside a lib/world folder in place of
// the document's file.
struct CheckRequest {
    std::string bytes;
    LineEnd lineEnd = LineEnd::CrLf; // the document's, to find its problems in its text
    FileKind kind = FileKind::World;
    std::string name;           // the document's name in its diagnostics
    std::filesystem::path file; // the document's file; empty for one never saved
    world::Server server = world::kDefaultServer;
    std::filesystem::path world; // a lib/world folder; empty: the document alone
};

// A check's result with what the editor shows of each diagnostic.
struct CheckOutcome {
    check::CheckResult result;
    std::vector<char> inDocument;   // per diagnostic: it points into the document's text
    std::vector<std::string> files; // per diagnostic: its file, relative to the world folder
    // Per diagnostic in the document: where its span starts and how long it
    // is, in characters of the document's text as it was checked (a CR LF
    // line end is one character there, two bytes in the file).
    std::vector<int> positions;
    std::vector<int> lengths;
    std::string stopFile; // the file of the error the server stops at, shown so
    // A world check: the world lists the document's file, so its bytes were
    // checked instead of the saved file's; the file as shown.
    bool documentInWorld = false;
    std::string documentFile;
};

// Runs the check; safe on any thread. A world check stops early once `stop`
// is requested.
CheckOutcome runCheck(const CheckRequest& request, std::stop_token stop = {});

} // namespace tessary
