#include "platform/dos_files.h"
#include "platform/safe_write.h"
#include "platform/text_fields.h"
#include "shell/config.h"

namespace shell {

using world::Settings;

namespace {

Settings decodeConfig(const std::string& bytes) {
    Settings settings;
    settings.worldNameIsFilename = bytes[0] != 0;
    settings.enterGrabs = bytes[1] != 0;
    settings.charForEmpty = static_cast<uint8_t>(bytes[2]);
    settings.charForInvisible = static_cast<uint8_t>(bytes[3]);
    settings.standardBoard =
        platform::withoutTrailingBlanks(bytes.substr(4, STANDARD_BOARD_NAME_LENGTH));
    return settings;
}

}  // namespace

std::string encodeConfig(const Settings& settings) {
    std::string bytes;
    bytes += static_cast<char>(settings.worldNameIsFilename ? 1 : 0);
    bytes += static_cast<char>(settings.enterGrabs ? 1 : 0);
    bytes += static_cast<char>(settings.charForEmpty);
    bytes += static_cast<char>(settings.charForInvisible);
    // Cut first and then padded, so the name takes exactly 12 bytes: TOWN gets 8 blanks. The four
    // bytes before it make 16.
    std::string name = settings.standardBoard.substr(0, STANDARD_BOARD_NAME_LENGTH);
    name.resize(STANDARD_BOARD_NAME_LENGTH, ' ');
    return bytes + name;
}

void readConfig(Settings& settings) {
    // Only the settings' own bytes are read: the length tells a file of any other size.
    const std::optional<platform::FilePart> file =
        platform::readFilePart(CONFIG_FILE_NAME, CONFIG_SIZE);
    if (file && file->length == CONFIG_SIZE && file->bytes.size() == CONFIG_SIZE) {
        settings = decodeConfig(file->bytes);
        return;
    }
    // A folder that cannot be written still runs on the defaults.
    (void)writeConfig(Settings{});
    settings = decodeConfig(encodeConfig(Settings{}));
}

platform::Status writeConfig(const Settings& settings) {
    // The user's own settings file: a link to settings kept elsewhere is followed.
    return platform::writeFileSafely(platform::resolveFileName(CONFIG_FILE_NAME),
                                     encodeConfig(settings), platform::Durability::FLUSHED_TO_DISK,
                                     platform::Links::FOLLOW);
}

}  // namespace shell
