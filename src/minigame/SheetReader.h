#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

/// A sheet's cells as the spreadsheet's values export gives them.
struct SheetData {
    std::string range;
    std::string majorDimension;
    std::vector<std::vector<std::string>> values;

    /// The trimmed second cell of the first row (of at least two cells) whose trimmed first
    /// cell is `key`; empty when there is none.
    std::string GetValue(const std::string& key) const;
    /// Every further trimmed cell of each row (of at least three cells) keyed `key`, in order.
    std::vector<std::string> GetValues(const std::string& key) const;
};

/// Reads a sheet exported from the level spreadsheet into a local file: nothing is fetched.
/// Sheets live as "<folder>/<sheet id>/<sheet name>.json" in the values export's form
/// ({"range", "majorDimension", "values"}).
class SheetReader {
public:
    static std::filesystem::path GetLink(const std::filesystem::path& folder, const std::string& sheetID,
                                         const std::string& sheetName);
    /// Reads the sheet and hands it to `callback`; a missing or malformed file hands over a
    /// sheet with no rows (logged).
    static void ReadFromSheet(const std::filesystem::path& folder, const std::string& sheetID,
                              const std::string& sheetName, const std::function<void(const SheetData&)>& callback);
};
