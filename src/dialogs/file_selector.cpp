#include "dialogs/file_selector.h"

#include <algorithm>

#include "dialogs/box.h"
#include "dialogs/modal_loop.h"
#include "dialogs/saved_screen.h"
#include "dialogs/scrolling_list.h"
#include "platform/attributes.h"
#include "platform/dos_files.h"
#include "platform/text_fields.h"

namespace dialogs {

using namespace platform;

namespace {

constexpr ScreenRect LIST_FRAME{5, 8, 21, 53};
constexpr int NAME_COLUMN = 10;

std::string padded(std::string text, size_t length) {
    if (text.size() < length) text.append(length - text.size(), ' ');
    return text;
}

// The kind's description of a file, or nothing when the kind leaves it out. A file that cannot
// be read is described as an empty one. The file is opened by the entry it was listed from:
// resolving its name again would read the whole folder for each file.
std::optional<std::string> describe(const FileKind& kind, const platform::ListedFile& listed) {
    if (!kind.describe) return padded("", DESCRIPTION_LENGTH);
    const auto start = platform::readHostFilePart(listed.hostName, DESCRIPTION_SPAN);
    std::optional<std::string> description =
        start ? kind.describe(start->bytes, start->length) : kind.describe({}, 0);
    if (!description) return std::nullopt;
    return padded(description->substr(0, DESCRIPTION_LENGTH), DESCRIPTION_LENGTH);
}

// The 12 columns a name is shown in. A longer name (the host allows them) shows its first
// 11 characters and "»"; the list keeps it whole, so choosing it returns a name that opens.
std::string shownName(const std::string& paddedName) {
    if (paddedName.size() <= LISTED_NAME_LENGTH) return paddedName;
    return paddedName.substr(0, LISTED_NAME_LENGTH - 1) + "\xAF";
}

struct Selector {
    std::vector<FileEntry> entries;
    int selected = 0;

    int last() const { return static_cast<int>(entries.size()) - 1; }

    // Moves the selection by a key that is not Enter or Esc; other keys change nothing.
    void move(const platform::Key& key) {
        if (moveListSelection(key, selected, last())) return;
        if (key.ch >= 33 && key.ch <= 126) jumpTo(static_cast<char>(key.ch));
    }

    // To the first entry whose name begins with the character in upper case, if any.
    void jumpTo(char initial) {
        const char wanted = platform::upperCase(std::string(1, initial)).front();
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [&](const FileEntry& e) { return e.name[0] == wanted; });
        if (found != entries.end()) selected = static_cast<int>(found - entries.begin());
    }
};

void drawSelector(platform::Machine& m, const Selector& selector) {
    drawBox(m, {3, 6, 22, 55}, RAISED);
    drawBox(m, LIST_FRAME, SUNKEN);
    m.setColour(onColour(LIGHT_CYAN, BLUE));
    drawCentredText(m, 4, "Select a file:");
    drawListMarkers(m, 7, 54);
    drawListRows(selector.selected, 0, selector.last(), [&](int row, int index) {
        const FileEntry& entry = selector.entries[static_cast<size_t>(index)];
        m.setColour(onColour(LIGHT_CYAN, BLUE));
        m.printAt({row, NAME_COLUMN}, shownName(entry.name) + " ");
        m.setColour(onColour(CYAN, BLUE));
        m.print(entry.description);
    });
    m.copyPage(platform::WORK_PAGE, platform::VISIBLE_PAGE);
}

}  // namespace

std::vector<FileEntry> listFileEntries(const FileKind& kind, const std::function<void()>& step,
                                       const std::vector<std::string>& laterFolders) {
    std::vector<FileEntry> entries;
    const auto listFolder = [&](const std::string& folder) {
        const size_t first = entries.size();
        for (const platform::ListedFile& listed : platform::listFilesIn(folder, kind.mask)) {
            if (step) step();
            const std::string name = padded(listed.name, LISTED_NAME_LENGTH);
            const auto listedBefore = entries.begin() + static_cast<std::ptrdiff_t>(first);
            if (std::any_of(entries.begin(), listedBefore,
                            [&](const FileEntry& e) { return e.name == name; }))
                continue;
            if (std::optional<std::string> description = describe(kind, listed))
                entries.push_back({name, std::move(*description), listed.hostName});
        }
        // Stable: equal names keep their listing order.
        std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(first), entries.end(),
                         [](const FileEntry& a, const FileEntry& b) { return a.name < b.name; });
    };
    listFolder(".");
    for (const std::string& folder : laterFolders) listFolder(folder);
    return entries;
}

std::optional<FileEntry> selectFileFrom(platform::Machine& m, const FileKind& kind,
                                        const std::vector<std::string>& laterFolders) {
    const SavedScreen covered(m);
    Selector selector{listFileEntries(
        kind, [&m] { m.showProgress(); }, laterFolders)};
    std::optional<FileEntry> chosen;
    const auto answer = [&](const Key& key) {
        if (key.isChar(KEY_ESC)) return ModalStep::DONE;
        if (key.isChar(KEY_ENTER)) {
            if (!selector.entries.empty())
                chosen = selector.entries[static_cast<size_t>(selector.selected)];
            return ModalStep::DONE;
        }
        selector.move(key);
        return ModalStep::GO_ON;
    };
    ListMouse mouse{.left = LIST_FRAME.left, .right = LIST_FRAME.right};
    const auto click = [&](const Mouse& event) {
        return mouse.apply(event, selector.selected, selector.last());
    };
    runModal(m, {.draw = [&] { drawSelector(m, selector); },
                 .answer = answerKeysAndMouse(answer, click)});
    return chosen;
}

std::string selectFile(platform::Machine& m, const FileKind& kind) {
    const std::optional<FileEntry> chosen = selectFileFrom(m, kind, {});
    return chosen ? chosen->name : std::string();
}

std::string selectFileName(platform::Machine& m, const FileKind& kind) {
    return withoutTrailingBlanks(selectFile(m, kind));
}

}  // namespace dialogs
