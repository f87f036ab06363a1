/*
 * Reads spreadsheet tables stored as local JSON files and looks values up in them by the key in a
 * row's first cell. ReadFromSheet builds the path, parses the file, copies the cells as text and
 * hands the sheet to the callback before it returns.
 */
#include "src/minigame/SheetReader.h"

#include "engine/assets/Json.h"
#include "engine/assets/JsonRead.h"
#include "engine/core/Log.h"

#include <fstream>
#include <sstream>

namespace {

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    // The end is inclusive, hence the + 1: " ab " has b = 1 and e = 2, a length of 2.
    return s.substr(b, e - b + 1);
}

// Values other than texts and integers become empty texts, so later cells keep their column.
std::string CellText(const engine::Json& cell) {
    if (cell.is_string()) return cell.get<std::string>();
    if (cell.is_number_integer()) return std::to_string(cell.get<long long>());
    return {};
}

} // namespace

// The first matching row wins. Cells are trimmed but the key is not, and a missing key looks the
// same as an empty value.
std::string SheetData::GetValue(const std::string& key) const {
    for (const auto& row : values)
        if (row.size() >= 2 && Trim(row[0]) == key) return Trim(row[1]);
    return {};
}

// Joins the cells of all matching rows in order. A row with a key and just one value is skipped;
// GetValue reads those.
std::vector<std::string> SheetData::GetValues(const std::string& key) const {
    std::vector<std::string> out;
    for (const auto& row : values)
        if (row.size() >= 3 && Trim(row[0]) == key)
            for (std::size_t i = 1; i < row.size(); ++i)
                out.push_back(Trim(row[i]));
    return out;
}

std::filesystem::path SheetReader::GetLink(const std::filesystem::path& folder, const std::string& sheetID,
                                           const std::string& sheetName) {
    return folder / sheetID / (sheetName + ".json");
}

void SheetReader::ReadFromSheet(const std::filesystem::path& folder, const std::string& sheetID,
                                const std::string& sheetName, const std::function<void(const SheetData&)>& callback) {
    const std::filesystem::path file = GetLink(folder, sheetID, sheetName);
    engine::Log::Infof("Request data from: {}", file.string());
    SheetData sheet;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    // A file that did not open leaves the stream failed, so nothing is parsed and the error text
    // stays empty.
    const std::optional<engine::Json> parsed =
        in ? engine::ParseJsonSafe<engine::Json>(text.str(), file.string(), &error) : std::nullopt;
    if (!parsed || !parsed->is_object()) {
        engine::Log::Warningf("Sheet {} could not be read {}", file.string(), error);
    } else {
        const engine::Json& json = *parsed;
        // A field of another type is passed over and keeps its default, without failing the sheet.
        if (json.contains("range") && json["range"].is_string()) sheet.range = json["range"].get<std::string>();
        if (json.contains("majorDimension") && json["majorDimension"].is_string())
            sheet.majorDimension = json["majorDimension"].get<std::string>();
        if (json.contains("values") && json["values"].is_array())
            for (const auto& row : json["values"]) {
                if (!row.is_array()) continue;
                std::vector<std::string> cells;
                for (const auto& cell : row)
                    cells.push_back(CellText(cell));
                sheet.values.push_back(std::move(cells));
            }
        engine::Log::Infof("Requested data from: {}", file.string());
    }
    // Also runs after a failed read, with an empty sheet. The sheet is local, so the callback must
    // copy what it wants to keep.
    if (callback) callback(sheet);
}
