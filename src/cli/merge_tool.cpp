// quillan merge BASE.ZZT OURS.ZZT THEIRS.ZZT [-o OUT.ZZT]
#include <ostream>

#include "cli/merge_report.h"
#include "cli/tool_arguments.h"
#include "cli/tools.h"
#include "cli/world_input.h"
#include "platform/host_paths.h"
#include "platform/safe_write.h"

namespace cli {

namespace {

// Gives back the failure status, so a caller can report and return in one statement.
int mergeError(const std::string& message, std::ostream& err) {
    err << "quillan merge: " << message << "\n";
    return FAILED;
}

}  // namespace

// Everything that can fail before the write comes first: arguments, reading the three worlds,
// merging and encoding. A failure or a conflict there returns before the output file is written.
int runMerge(const std::vector<std::string>& arguments, ToolOutput output) {
    std::vector<std::string> worlds;
    std::string out;
    for (size_t i = 0; i < arguments.size(); ++i) {
        // An "-o" at the very end has no value to take, so it falls through to the option test and
        // is refused there. When -o is repeated the last one counts.
        if (arguments[i] == "-o" && i + 1 < arguments.size())
            out = arguments[++i];
        else if (isOption(arguments[i]))
            return usageError("merge", "unknown option " + arguments[i], output.err);
        else
            worlds.push_back(arguments[i]);
    }
    if (worlds.size() != 3)
        return usageError("merge", "name the base, ours and theirs, in that order", output.err);
    // Without -o the merge goes to OURS, as git's merge drivers do; never to the other two.
    if (out.empty()) out = worlds[1];
    // This comes after the default is filled in, so it also covers a run without -o: with A, A, B
    // the output would be A, which is the base too, and the merge is refused.
    if (platform::sameHostFile(out, worlds[0]) || platform::sameHostFile(out, worlds[2]))
        return mergeError("the merge would be written over " + out + ", which it reads",
                          output.err);

    std::vector<versioning::WorldContent> contents;
    for (const std::string& path : worlds) {
        platform::Result<versioning::WorldContent> content = readWholeWorld(path);
        if (!content) return mergeError(content.error().what, output.err);
        // Filled in argument order, so indexes 0, 1 and 2 are base, ours and theirs below.
        contents.push_back(std::move(*content));
    }
    const versioning::WorldMerge merge =
        versioning::mergeWorlds(contents[0], contents[1], contents[2]);
    if (!merge.merged) {
        // The conflicts go to the output stream and their count to the error stream, so the report
        // can be redirected by itself.
        output.out << conflictText(merge.conflicts, contents[0], contents[1], contents[2]);
        output.err << "quillan merge: " << merge.conflicts.size()
                   << (merge.conflicts.size() == 1 ? " conflict" : " conflicts")
                   << "; nothing was written\n";
        return CONFLICTS;
    }
    const platform::Result<std::string> bytes = versioning::worldFileOf(*merge.merged);
    if (!bytes) return mergeError("the merge cannot be written: " + bytes.error().what, output.err);
    if (const platform::Status written = platform::writeFileSafely(out, *bytes); !written)
        return mergeError(out + ": " + written.error().what, output.err);
    return DONE;
}

}  // namespace cli
