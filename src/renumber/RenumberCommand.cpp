/*
 * Carries out the renumber command, from its arguments to the rewritten world files. take() fills
 * Options one argument at a time and missing() checks the whole; then the folder is located, any
 * interrupted change is recovered, and the world is parsed. The plan made from the parsed index
 * either lists conflicts, is printed as a diff, or is applied to copies of the texts that are
 * handed over in one rewrite. Each stage returns its exit status at once on failure, so the
 * rewrite is reached only with a fully read world and a plan free of conflicts.
 */
#include "renumber/RenumberCommand.h"

#include "checker/Checker.h"
#include "common/CommandLine.h"
#include "renumber/IndexFiles.h"
#include "renumber/Renumbering.h"
#include "renumber/UnifiedDiff.h"
#include "world/AllOrNothing.h"
#include "world/ParsedWorld.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

namespace tessary::renumber {

using namespace tessary::world;

namespace {

// The exit statuses promised here are the literal return values in runRenumberCommand: 1 for
// conflicts in the plan, 2 for folders or files that cannot be read or written. Change them
// together.
constexpr std::string_view kUsage =
    "usage: tessary-world renumber (--zone|--room|--mobile|--object|--shop) N --to M\n"
    "                              [--server 3.0|3.1] [--dry-run] PATH\n"
    "  PATH: a lib/world folder; its files are rewritten in place, all or none\n"
    "  --zone N     zone N and its rooms, mobiles, objects and shops move by (M - N) * 100\n"
    "  --room N, --mobile N, --object N, --shop N   that one record\n"
    "  --to M       the new number\n"
    "  --server     the server whose loader to follow (default 3.0)\n"
    "  --dry-run    print the change as a unified diff, change nothing\n"
    "  --help       print this help and exit\n"
    "exit status: 0 done, 1 refused (the reasons on standard error), 2 bad usage,\n"
    "an unreadable path or a file that cannot be written\n";

struct TargetOption {
    std::string_view option;
    RecordType type;
};

// take() looks an option up here by its exact text. A new entry also needs the array size, the
// usage text and the messages that list the options brought up to date.
constexpr std::array<TargetOption, 5> kTargets{{
    {"--zone", RecordType::Zone},
    {"--room", RecordType::Room},
    {"--mobile", RecordType::Mobile},
    {"--object", RecordType::Object},
    {"--shop", RecordType::Shop},
}};

// The target and the new number are optional so that missing() can tell "not given" from 0. Every
// path is kept, so that a second one is refused rather than ignored.
struct Options {
    std::optional<RenumberTarget> target;
    std::optional<int> to;
    Server server = world::kDefaultServer;
    bool dryRun = false;
    std::vector<std::string> paths;
};

// The whole text must be the number: "-5" gives -5, while "12a", "+5", empty text and a value
// beyond int give none.
std::optional<int> wholeNumber(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Adds an "s" for every count but 1: "0 files", "1 file", "2 files".
std::string counted(int count, std::string_view noun)
{
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

// Takes the argument at hand into `options`; the problem with it, or empty
// text.
std::string take(Options& options, ArgumentScanner& scan)
{
    const std::string& name = scan.name();
    if (scan.isPath()) {
        options.paths.push_back(scan.argument());
        return {};
    }
    if (name == "--dry-run") {
        options.dryRun = true;
        return {};
    }
    const auto target = std::find_if(kTargets.begin(), kTargets.end(),
                                     [&name](const TargetOption& t) { return t.option == name; });
    // Tested before the value is fetched, so an unknown option is reported as such and not as one
    // lacking a value.
    if (target == kTargets.end() && name != "--to" && name != "--server")
        return "unknown option " + scan.argument();
    std::string problem;
    const std::optional<std::string> value = scan.value(problem);
    if (!value)
        return problem;
    if (name == "--server") {
        if (const std::optional<Server> server = serverOption(*value, problem))
            options.server = *server;
        return problem;
    }
    const std::optional<int> number = wholeNumber(*value);
    if (!number)
        return name + " takes a whole number, not " + *value;
    if (name == "--to") {
        options.to = number;
        return {};
    }
    // A second target is refused even if it repeats the first, whereas a repeated --to or --server
    // replaces the earlier value.
    if (options.target)
        return "give one of --zone, --room, --mobile, --object, --shop, not two";
    // The iterator is valid here: --to and --server, the accepted names that are not in kTargets,
    // have returned above.
    options.target = RenumberTarget{target->type, *number, std::nullopt};
    return {};
}

// What is missing from `options` for a renumbering, or empty text.
std::string missing(const Options& options)
{
    if (!options.target)
        return "say what to renumber: --zone, --room, --mobile, --object or --shop";
    if (!options.to)
        return "say the new number with --to";
    if (options.paths.size() != 1)
        return options.paths.empty() ? "no PATH given" : "give one PATH, a lib/world folder";
    return {};
}

} // namespace

int runRenumberCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    CommandLine cli("tessary-world renumber", std::string(kUsage), false, out, err);
    Options options;
    if (!cli.scan(args, [&options](ArgumentScanner& scan) { return take(options, scan); }))
        return cli.badUsage(cli.problem());
    // Answered before missing() looks at the options, so such a request needs neither a target nor
    // a path.
    if (cli.asked())
        return cli.answer();
    if (const std::string problem = missing(options); !problem.empty())
        return cli.badUsage(problem);

    const std::string& name = options.paths.front();
    std::error_code ec;
    // The overload taking an error code reports a path that cannot be examined as no directory
    // instead of throwing.
    const std::optional<std::filesystem::path> folder =
        std::filesystem::is_directory(name, ec) ? check::worldFolderAt(name) : std::nullopt;
    if (!folder) {
        err << "tessary-world renumber: " << name
            << (std::filesystem::exists(name, ec) ? " is not a lib/world folder (it has no wld, "
                                                    "mob, obj, zon or shp folder)\n"
                                                  : ": there is no such folder\n");
        return 2;
    }
    // A change another program left half done is finished first.
    if (const world::Recovery recovery = world::recoverInterruptedChange(*folder);
        recovery.kind != world::Recovery::Kind::Nothing)
        err << "tessary-world renumber: " << folder->string() << ": " << recovery.message << '\n';
    // Parsed only after the recovery above, so the plan is made from the files as the recovery
    // left them.
    const std::unique_ptr<ParsedWorld> world =
        parseWorldFolder(*folder, options.server, {}, RecordDetail::Fields);
    // Gathers all unreadable files before giving up, so one run names them all. Going on without
    // them could leave old numbers standing in files the plan never saw. An unread index is passed
    // over when its folder does not exist, as that kind is then simply absent.
    bool unreadable = false;
    // A kind's folder without its index is a kind whose numbers cannot be seen.
    for (const IndexReport& index : world->folder.indexes)
        if (!index.read &&
            std::filesystem::is_directory(std::filesystem::path(index.name).parent_path(), ec)) {
            err << "tessary-world renumber: cannot read " << index.name << '\n';
            unreadable = true;
        }
    for (const UnreadFile& file : world->unread) {
        err << "tessary-world renumber: cannot read " << world->folder.files[file.listed].name
            << ": " << file.failure << '\n';
        unreadable = true;
    }
    if (unreadable)
        return 2;

    // Holds the bytes behind the index texts, so it must live as long as they are used. A deque
    // keeps its elements in place while it grows at the end.
    std::deque<std::string> indexBytes;
    const std::vector<IndexText> indexes = readIndexTexts(world->folder, indexBytes);
    const Renumbering plan = planRenumbering(world->index, *options.target, *options.to, indexes);
    if (!plan.possible()) {
        err << "tessary-world renumber: cannot renumber " << plan.title << ":\n";
        for (const std::string& conflict : plan.conflicts)
            err << "  " << conflict << '\n';
        return 1;
    }
    // Comes after the conflict test, so a dry run refuses the same renumberings as a real one.
    if (options.dryRun) {
        for (const FileChange& change : plan.files)
            out << unifiedDiff(change.name, change.bytes, change.edits);
        return 0;
    }

    std::vector<std::string> texts;
    // The rewrites hold views into these strings. Growing the vector would move the strings and
    // could leave earlier views dangling, so room for every file is made first.
    texts.reserve(plan.files.size());
    std::vector<world::FileRewrite> rewrites;
    for (const FileChange& change : plan.files) {
        texts.push_back(applyEdits(change.bytes, change.edits));
        rewrites.push_back({change.path, change.bytes, texts.back()});
    }
    if (const std::string failure = world::rewriteAllOrNothing(rewrites); !failure.empty()) {
        err << "tessary-world renumber: no file was changed: " << failure << '\n';
        return 2;
    }
    out << "renumbered " << plan.title << ": " << counted(plan.records, "record") << ", "
        << counted(plan.numbers(), "number") << " in "
        << counted(static_cast<int>(plan.files.size()), "file") << '\n';
    for (const FileChange& change : plan.files) {
        // An index file gets no count of numbers; what changed in it is told by its moves, listed
        // below its name.
        if (change.file != FileChange::kIndexFile)
            out << "  " << change.name << ": " << counted(change.numbers, "number") << '\n';
        else
            out << "  " << change.name << ":\n";
        for (const std::string& move : change.moves)
            out << "    " << move << '\n';
    }
    return 0;
}

} // namespace tessary::renumber
