// What the editor keeps in its state folder across the game's run, beside the hand-off files:
// what it wrote (the folder, the three names, the world's file name, a fingerprint of the state
// file), so that the resume takes names only from a state file this editor wrote; and what it
// gives back afterwards (cursor, colour, pattern, buffer slots, every board's undo history, the
// block clipboard, whose recovery copies the world has). One record per folder, in a versioned
// form of this program's own, read defensively: a damaged or foreign record is no record.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"
#include "world/session/block_clipboard.h"
#include "world/session/copy_owner.h"
#include "world/session/editor_state.h"
#include "world/session/undo_history.h"

namespace shell {

// The editor's place in the world: what a test run leaves as it found it.
struct EditorPlace {
    int x = 1;
    int y = 1;
    uint8_t colour = 0;
    int pattern = 0;
    bool defaultColours = true;
    platform::IntIndexed<world::BufferSlot, world::SLOT_COUNT + 1> slots{};  // 1..9

    static EditorPlace of(const world::EditorState& editor);
    // Into the editor state; draw mode off.
    void applyTo(world::EditorState& editor) const;
};

struct TestRunRecord {
    std::string folder;  // the absolute host path of the folder the hand-off files are in
    std::array<std::string, 3> handOffFiles;  // the test world, font program and state file
    std::string worldFileName;                // the world's file name before the run
    uint64_t stateFileFingerprint = 0;        // of the state file's bytes as written
    world::CopyOwner owner;                   // whose recovery copies the world has
    int pid = 0;                              // of the editor that handed the world over
    bool unsaved = false;                     // the world had changes its file did not hold
    EditorPlace place;
    world::UndoHistory undo;  // its open board left
    world::Block clipboard;
};

// The host path of the folder's record; empty when the user has no state folder.
std::string testRunRecordPath(const std::string& folder);

std::string encodeTestRunRecord(const TestRunRecord& record);
std::optional<TestRunRecord> decodeTestRunRecord(std::string_view bytes);

// Replaces the folder's record, whole or not at all; the reason when it cannot.
platform::Status writeTestRunRecord(const TestRunRecord& record);
// The folder's record; nothing when there is none, or none that decodes.
std::optional<TestRunRecord> readTestRunRecord(const std::string& folder);
void removeTestRunRecord(const std::string& folder);

}  // namespace shell
