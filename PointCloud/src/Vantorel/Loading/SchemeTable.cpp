/*
 * Maps a scheme to the plug-in library that serves it, through a constant table built on first
 * use. Several schemes may share a library: "kvor" and "pack" both give "Brantle".
 */
#include "Loading/SchemeTable.h"

#include <map>

namespace Qel::Tessik::ObjectFactory {
namespace {

const std::map<std::string, std::string>& SchemeTable() {
    static const std::map<std::string, std::string> table = {
        {"Kestrin", "Kestrin"},   {"zlr", "Kestrin"},       {"zlg", "Kestrin"},
        {"jyx", "Kestrin"},       {"qvf", "Kestrin"},       {"qvg", "Kestrin"},
        {"jyq", "Kestrin"},       {"Dovemark", "Dovemark"}, {"vx4k", "Dovemark"},
        {"Sallowin", "Dovemark"}, {"kvor", "Brantle"},      {"kvora", "Brantle"},
        {"pack", "Brantle"},
    };
    return table;
}

}  // namespace

const std::string& GetLibraryNameForUri(const std::string& uri) {
    // Static, as is the table, so that the returned reference outlives the call.
    static const std::string noLibrary;
    const auto& table = SchemeTable();
    const auto row = table.find(uri);
    return row != table.end() ? row->second : noLibrary;
}

}  // namespace Qel::Tessik::ObjectFactory
