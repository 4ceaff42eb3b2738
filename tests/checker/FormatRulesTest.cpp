// The rules of the world-file format page that the checker implements, one
// row each, with the case that shows it: a golden case under
// tests/data/checker (its full text is compared there), looked at here for
// the diagnostic that stands for the rule. This table is where to see which
// rules are covered, and under which server.
#include "CheckerCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string_view>

using namespace tessary;
using namespace tessary::check;

namespace {

// What a row asserts about the checker's result. Error and Warning look through all the
// diagnostics, Stop looks only at the one the boot stops at, and Absent turns the search round.
enum class Expect {
    // Does not ask whether the boot stops at this error, so one case with several errors can serve
    // several rows, as obj-errors does for seven.
    Error,   // an error with the code
    // An error with the same code does not satisfy it. The severity is what tells the servers
    // apart for zon-command-unknown: a warning under 3.0 and an error under 3.1, from the same
    // case.
    Warning, // a warning with the code
    // The severity is not compared here, only the code and, where the row gives one, the line.
    Stop,    // the error the boot stops at has the code
    // With an empty code a mere warning fails the row too. With a code given, other diagnostics
    // may still appear: world-zone-gap-one must lack room-below-zone under 3.1, yet another row
    // expects room-zone-range from that same run.
    Absent,  // no diagnostic with the code (nothing at all when the code is empty)
};

// One row of the table, filled by position, so a new field belongs at the end with a default, or
// every row has to change. A row stands alone: it runs its case afresh and depends on no other
// row.
struct Rule {
    // Only printed when an assertion fails; it takes no part in the check. Like the other views
    // here it points into a string literal, which lives as long as the program.
    std::string_view rule; // the rule, in the format page's words
    // A folder directly under casesFolder(). A name with no such folder makes the directory
    // iteration throw, so a misspelt name fails the test even in an Absent row, where an empty
    // result would have passed.
    std::string_view caseName;
    // Written {} in the table for none, and then the same expectation has to hold under each
    // server in turn. A rule that differs between them takes two rows, as room-crlf-blank-line
    // does: a stop under 3.0, no diagnostic under 3.1.
    std::optional<Server> server; // none: both servers
    // Compared whole, not as a prefix. Leave it empty only with Absent, since the other
    // expectations would then look for a diagnostic that has an empty code.
    std::string_view code;
    // Used twice in the test: matches() takes the wanted severity from it, and the switch picks
    // the assertion by it.
    Expect expect;
    // Give it where the place is the point of the rule. For string-runs-on it is 3, which holds
    // the checker to reporting the string that lacks its ~ and not the later line where reading
    // goes wrong.
    int line = 0; // the line the diagnostic stands on; 0 for any
};

// Short names keep a row on one line. The test's inner loop lists these two by hand, so a further
// server would go unchecked here until it is added there as well, unlike the golden test, which
// asks dialects().
constexpr Server k30 = Server::V30;
constexpr Server k31 = Server::V31;

// clang-format off
const Rule kRules[] = {
    // Lines
    {"3.0: a CR LF blank line is a line of its own", "room-crlf-blank-line", k30, "room-expect-des", Expect::Stop},
    {"3.1 strips CR and skips blank lines", "room-crlf-blank-line", k31, "", Expect::Absent},
    {"3.0: a last line with no line end is lost", "line-no-final-end", k30, "line-no-final-end", Expect::Warning},
    {"a line over 255 characters is split", "line-too-long", {}, "line-too-long", Expect::Warning},
    {"510+ characters in a mobile's text: a stop under 3.0", "mob-string-line-510", k30, "string-line-too-long", Expect::Stop, 7},
    {"510+ characters in an object's text: a stop under 3.0", "obj-string-line-510", k30, "string-line-too-long", Expect::Stop, 11},
    {"510+ characters in a room's text: a warning under 3.0", "string-line-too-long", k30, "string-line-too-long", Expect::Warning},
    {"3.1 cuts a long text line into 511-character pieces", "mob-string-line-510", k31, "string-line-too-long", Expect::Warning},
    {"vnums above 32767 wrap", "room-vnum-wrap-end", {}, "room-vnum-wrap", Expect::Warning},
    {"a record numbered 99999 ends the file", "room-vnum-wrap-end", {}, "room-vnum-end", Expect::Warning},
    {"the stock trailer #99999 then $~ loses nothing", "file-stock-trailer", {}, "", Expect::Absent},
    {"3.0 compares room 40000 as a full int", "world-room-above-32767", k30, "room-outside-zone", Expect::Stop},
    // Text strings
    {"3.0 keeps the CR of a line in a string", "room-crlf-exits", k30, "string-crlf", Expect::Warning},
    {"end of file inside a string", "string-eof", {}, "string-eof", Expect::Stop, 4},
    {"a string longer than 8191 characters", "string-too-large", {}, "string-too-large", Expect::Stop},
    {"a ~ inside a description ends it early", "string-tilde-inside", {}, "room-flags-form", Expect::Stop},
    {"a missing ~ runs on into the next record: at the string", "string-runs-on", {}, "room-flags-form", Expect::Stop, 3},
    {"a description with no ~ runs over the next block: at it", "room-desc-tilde", {}, "room-flags-form", Expect::Stop, 3},
    // Files and index
    {"a missing index is fatal", "world-index", {}, "index-missing", Expect::Error},
    {"a listed file that does not exist is fatal", "world-index", {}, "index-file-missing", Expect::Error},
    {"an index with no $ line hangs the boot: a stop", "world-index", {}, "index-no-end", Expect::Error, 2},
    {"an index listing no records: 0 records counted", "world-no-records", k30, "index-no-records", Expect::Stop},
    {"an empty file is fatal", "file-empty", {}, "file-empty", Expect::Stop},
    {"end of file before $: in the last record", "room-eof", {}, "room-eof", Expect::Stop, 6},
    {"a # line whose number does not read", "room-vnum-form", {}, "room-vnum-form", Expect::Stop},
    {"... names #-1 before the file's first record", "room-vnum-form-first", {}, "room-vnum-form", Expect::Stop, 1},
    {"any other line where a record should start", "room-expect-record", {}, "room-expect-record", Expect::Stop},
    {"vnums must ascend; duplicates", "room-vnum-order", {}, "room-vnum-duplicate", Expect::Warning},
    {"vnums ascend across files in index order", "files-together", {}, "room-vnum-order", Expect::Warning},
    {"text after the end line is never read", "text-after-end", {}, "file-text-after-end", Expect::Warning},
    // Rooms
    {"3.0: a room at or below the top of the zone before", "world-order-across-files", k30, "room-below-zone", Expect::Stop},
    {"a room above every zone's top", "world-room-above-32767", k30, "room-outside-zone", Expect::Error},
    {"3.0: lowering a top hands rooms to the next zone", "world-zones", k30, "room-zone-range", Expect::Warning},
    {"3.1: the first room in a gap joins the next zone", "world-zone-gap-one", k31, "room-zone-range", Expect::Warning},
    {"3.1: ... and the world boots", "world-zone-gap-one", k31, "room-below-zone", Expect::Absent},
    {"3.1: the second room in a gap stops the boot", "world-zone-gap-two", k31, "room-below-zone", Expect::Stop, 27},
    {"the zone flags sector line", "room-flags-form", {}, "room-flags-form", Expect::Stop},
    {"flags: letters and digits; unknown bits", "room-flags", {}, "room-flags-unknown", Expect::Warning},
    {"sector not range-checked", "room-flags", {}, "room-sector-range", Expect::Warning},
    {"D, E or S after the flags line", "room-expect-des", {}, "room-expect-des", Expect::Stop},
    {"an exit's door key destination line", "room-exits", {}, "room-exit-form", Expect::Error},
    {"D6 and above corrupt the room", "room-exits", {}, "room-exit-direction", Expect::Warning},
    {"an exit's keywords with no ~: at the keywords", "room-exit-keywords-tilde", {}, "room-exit-form", Expect::Stop, 8},
    {"an exit to a room that does not exist", "world-references", {}, "room-exit-missing", Expect::Warning},
    {"the world needs room 3001", "world-start-rooms", k30, "world-start-room", Expect::Stop},
    {"rooms 1204 and 1202 are logged", "world-start-rooms", {}, "world-immort-room", Expect::Warning},
    // Mobiles
    {"the action affection alignment type line", "mob-lines", {}, "mob-flags-form", Expect::Error},
    {"the type is S or E", "mob-lines", {}, "mob-type", Expect::Error},
    {"level thac0 ac NdS+B NdS+B", "mob-lines", {}, "mob-dice-form", Expect::Error},
    {"gold experience", "mob-lines", {}, "mob-gold-form", Expect::Error},
    {"3.0: exactly three numbers on the last line", "mob-lines", k30, "mob-position-form", Expect::Error},
    {"3.1 takes a fourth number there", "mob-lines", k31, "mob-position-form", Expect::Absent},
    {"3.0: E\\r is not E", "mob-crlf-e-section", k30, "mob-espec-unterminated", Expect::Stop},
    {"a # line before the E", "mob-e-section-unterminated", {}, "mob-espec-unterminated", Expect::Stop},
    {"an unknown keyword of a mobile's E section is logged", "mob-ranges", {}, "mob-espec-keyword", Expect::Warning},
    {"values of a mobile's E section are clamped", "mob-ranges", {}, "mob-espec-range", Expect::Warning},
    // Objects
    {"an empty alias list", "obj-errors", {}, "obj-alias-empty", Expect::Error},
    {"first numeric line: 3 args", "obj-errors", {}, "obj-flags-form", Expect::Error},
    {"second numeric line: 4 args", "obj-errors", {}, "obj-values-form", Expect::Error},
    {"third numeric line: 3 args", "obj-errors", {}, "obj-weight-form", Expect::Error},
    {"the A line: two numbers", "obj-errors", {}, "obj-affect-form", Expect::Error},
    {"a seventh A", "obj-errors", {}, "obj-affect-count", Expect::Error},
    {"expecting E, A, $ or the next object", "obj-errors", {}, "obj-expect-block", Expect::Error},
    {"an extra description's keywords with no ~: at the keywords", "obj-extra-keywords-tilde", {}, "obj-expect-block", Expect::Stop, 10},
    {"an extra description's text with no ~: at the text", "obj-extra-desc-tilde", {}, "obj-expect-block", Expect::Stop, 11},
    {"negative weight is logged", "obj-values", {}, "obj-weight-negative", Expect::Warning},
    {"negative rent is logged", "obj-values", {}, "obj-rent-negative", Expect::Warning},
    {"a container holding more than its capacity", "obj-values", {}, "obj-drink-capacity", Expect::Warning},
    {"a container lighter than its contents", "obj-values", {}, "obj-drink-weight", Expect::Warning},
    {"a spell level out of range", "obj-values", {}, "obj-spell-level", Expect::Warning},
    {"a spell out of range", "obj-values", {}, "obj-spell-unknown", Expect::Warning},
    {"spell 0: UNDEFINED spell #0", "obj-spell-zero", {}, "obj-spell-undefined", Expect::Warning},
    {"more charges than the maximum", "obj-values", {}, "obj-charges", Expect::Warning},
    {"3.1: a drink container's last alias", "obj-drink-alias", k31, "obj-drink-alias", Expect::Warning},
    {"3.0 does not look at the last alias", "obj-drink-alias", k30, "obj-drink-alias", Expect::Absent},
    // Zones
    {"the # line's number must read", "zon-vnum-form", {}, "zon-vnum-form", Expect::Stop},
    {"zone numbers wrap above 32767", "zon-vnum-wrap", {}, "zon-vnum-wrap", Expect::Warning},
    {"a name over two lines makes the header", "zon-name-two-lines", {}, "zon-header-form", Expect::Stop},
    {"3.0: a CR LF blank line before the name", "zon-name-crlf-blank", k30, "zon-header-form", Expect::Stop},
    {"a name with no ~ is fine", "zon-name-no-tilde", k30, "", Expect::Absent},
    {"3.0: fewer than three header numbers", "zon-header-form", k30, "zon-header-form", Expect::Stop},
    {"3.1: fewer than four header numbers", "zon-header-form", k31, "zon-header-form", Expect::Stop},
    {"3.0: a four-number header misreads", "zon-header-four", k30, "zon-header-four", Expect::Warning},
    {"3.1: a three-number header stops the boot", "zon-good", k31, "zon-header-three", Expect::Stop, 3},
    {"3.1: bottom above top", "zon-range-inverted", k31, "zon-range-inverted", Expect::Stop},
    {"a command with too few numbers", "zon-command-form", {}, "zon-command-form", Expect::Error},
    {"end of file before S", "zon-eof", {}, "zon-eof", Expect::Error},
    {"3.0: an unknown command letter is accepted", "zon-dialect-commands", k30, "zon-command-unknown", Expect::Warning},
    {"3.1: an unknown letter is a count mismatch", "zon-dialect-commands", k31, "zon-command-unknown", Expect::Error},
    {"3.1: a command line starting with blanks", "zon-dialect-commands", k31, "zon-command-indent", Expect::Error},
    {"3.1: a tab after the command letter", "zon-dialect-commands", k31, "zon-command-tab", Expect::Error},
    {"3.1: $ in place of S", "zon-dialect-commands", k31, "zon-command-end", Expect::Error},
    {"3.1: a format error comes before the count mismatch", "zon-count-after-format", k31, "zon-command-form", Expect::Stop, 6},
    {"3.0: a CR LF blank line after M, O, E, P, D: a phantom", "zon-crlf-after-m", k30, "zon-blank-command", Expect::Warning},
    {"3.0: a CR LF blank line after G or R: fatal", "zon-crlf-after-g", k30, "zon-blank-command", Expect::Stop},
    {"a vnum a command names must exist", "world-references", {}, "zon-vnum-missing", Expect::Warning},
    {"a record out of order is not found", "world-lookup-order", {}, "zon-vnum-unfound", Expect::Warning},
    {"G or E with no M before it", "zon-command-rules", {}, "zon-no-mobile", Expect::Warning},
    {"P with no load of its container before it", "zon-command-rules", {}, "zon-put-order", Expect::Warning},
    {"E position 0-17", "zon-command-rules", {}, "zon-equip-position", Expect::Warning},
    {"E position the wear flags allow", "world-references", {}, "zon-equip-wear", Expect::Warning},
    {"D on a direction with no exit", "world-references", {}, "zon-door-no-exit", Expect::Warning},
    {"D door state 0-2", "zon-command-rules", {}, "zon-door-state", Expect::Warning},
    {"max-existing of 0 or below", "zon-command-rules", {}, "zon-max-existing", Expect::Warning},
    {"if-flag 1 first never runs", "zon-never-runs", {}, "zon-never-runs", Expect::Warning},
    // Shops
    {"without v3.0, the old fixed-count layout", "shp-version", {}, "shp-number-form", Expect::Stop},
    {"the old layout loads fine", "shp-old-layout", {}, "", Expect::Absent},
    {"an old-layout shop with four product lines", "shp-old-layout-four", {}, "shp-number-form", Expect::Stop},
    {"an empty string between shops crashes the server", "shp-strings", {}, "shp-empty-string", Expect::Error},
    {"another string between shops is skipped", "shp-strings", {}, "shp-stray-text", Expect::Warning},
    {"a blank line before the final $~", "shp-strings", {}, "shp-blank-before-end", Expect::Error},
    {"a blank line between shops: at the blank line", "shp-blank-between", {}, "string-eof", Expect::Stop, 28},
    {"a doubled -1 ending a list: at the second -1", "shp-doubled-end", {}, "string-eof", Expect::Stop, 24},
    {"a shop's number line with no ~: at that line", "shp-vnum-tilde", {}, "shp-number-form", Expect::Stop, 2},
    {"a number line that does not begin with a number", "shp-number-form", {}, "shp-number-form", Expect::Stop},
    {"a blank line reads as 0", "shp-number-form", {}, "shp-blank-line", Expect::Warning},
    {"end of file inside a shop: in the shop", "shp-eof", {}, "shp-number-form", Expect::Stop, 17},
    {"a word neither a type name nor a number ends the buy list", "shp-buy-type-word", {}, "shp-buy-type-word", Expect::Warning},
    {"buy type out of range", "shp-values", {}, "shp-buy-type-range", Expect::Warning},
    {"messages take %s (and %d)", "shp-values", {}, "shp-message-format", Expect::Warning},
    {"an empty message", "shp-values", {}, "shp-message-empty", Expect::Warning},
    {"%d before %s", "shp-values", {}, "shp-message-order", Expect::Warning},
    {"temper 2 is no reaction, as -1", "shp-values", {}, "shp-temper", Expect::Absent},
    {"sell below buy lets players make money", "shp-values", {}, "shp-profit", Expect::Warning},
    {"hours 0-28", "shp-values", {}, "shp-hours-range", Expect::Warning},
    {"a keeper with no mobile never trades", "world-references", {}, "shp-keeper-missing", Expect::Warning},
    {"a product with no object is dropped", "world-references", {}, "shp-product-missing", Expect::Warning},
};
// clang-format on

TEST(FormatRules, EachRuleShowsInItsCase)
{
    // All rows run inside one test. A failed EXPECT lets the remaining rows go on, but a failed
    // ASSERT or an exception ends the test, and the rows after it are not looked at.
    for (const Rule& r : kRules) {
        for (const Server server : {k30, k31}) {
            // The optional is tested before it is dereferenced; an empty one skips neither server.
            if (r.server && *r.server != server)
                continue;
            // Every row fails at the same few source lines, so this trace is what tells which row
            // and server a failure belongs to. It lasts until the end of this pass of the loop.
            // The views are copied to std::string so that + can join them.
            SCOPED_TRACE(std::string(r.rule) + " (" + std::string(r.caseName) + " under " +
                         std::string(serverName(server)) + ")");
            // The whole case is checked again for each row and server, with nothing kept between
            // passes: the seven obj-errors rows, run under two servers, check that folder fourteen
            // times.
            const CheckResult result =
                test::checkCase(test::casesFolder() / r.caseName, server).result;
            // Shared by the search through the diagnostics and by the look at the stop, so code,
            // line and severity are judged alike in both. It holds r by reference, which is fine
            // as it is used only within this pass.
            const auto matches = [&](const Diagnostic& d) {
                return d.code == r.code && (r.line == 0 || d.place.line == r.line) &&
                       (r.expect != Expect::Error || d.severity == Severity::Error) &&
                       (r.expect != Expect::Warning || d.severity == Severity::Warning);
            };
            // One match is enough, however many other diagnostics the case gives. Stop rows do not
            // use this value, because a match somewhere in the list does not show that the boot
            // stops there.
            const bool found =
                std::any_of(result.diagnostics.begin(), result.diagnostics.end(), matches);
            // There is no default, which lets a compiler with switch warnings on point out an
            // expectation added to the enum but not handled here.
            switch (r.expect) {
            // The two share an assertion because matches() has already told the severities apart.
            case Expect::Error:
            case Expect::Warning:
                EXPECT_TRUE(found);
                break;
            case Expect::Stop:
                // An ASSERT and not an EXPECT, since the next statement dereferences the stop.
                // When the case does not stop the boot, the test ends here.
                ASSERT_TRUE(result.stop);
                EXPECT_TRUE(matches(*result.stop))
                    << "stops at " << result.stop->code << " line " << result.stop->place.line;
                break;
            case Expect::Absent:
                // An empty code needs its own branch: found would be false for an ordinary
                // diagnostic, as its code is not empty, and the row would pass with problems
                // present. The message is built only on failure, when the list has a first element
                // for front() to return.
                if (r.code.empty())
                    EXPECT_TRUE(result.diagnostics.empty()) << result.diagnostics.front().message;
                else
                    EXPECT_FALSE(found);
                break;
            }
        }
    }
}

} // namespace
