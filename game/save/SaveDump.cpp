/*
 * Prints the stored save as indented JSON, trying the main file first and then the backup; it
 * returns 0 at the first one that decodes and 1 when neither does. The JSON and the messages go to
 * separate streams, so the dump can be redirected on its own.
 */
#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/core/Paths.h"
#include "game/save/GameDatas.h"
#include "game/save/SaveFile.h"

namespace Nimbo {

int RunSaveDump(std::ostream& out, std::ostream& err)
{
    const std::filesystem::path files[] = {GameDatas::SaveFilePath(), GameDatas::BackupFilePath()};
    bool fellBack = false;
    for (const auto& file : files) {
        SaveFileRead read = ReadSaveFile(file);
        if (read.status == SaveFileStatus::Missing) {
            err << file.string() << ": no such file\n";
            fellBack = true;
            continue;
        }
        if (read.status != SaveFileStatus::Ok) {
            err << file.string() << " is unreadable: " << read.error << "\n";
            fellBack = true;
            continue;
        }
        // The stored text as is (member order kept), only indented.
        out << nlohmann::ordered_json::parse(read.json).dump(2) << "\n";
        // Names the source only when an earlier file was passed over.
        if (fellBack) err << "printed " << file.string() << "\n";
        return 0;
    }
    err << "no readable save in " << engine::Paths::DataDir().string() << "\n";
    return 1;
}

} // namespace Nimbo
