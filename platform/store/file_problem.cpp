#include "platform/store/file_problem.h"

#include <iostream>
#include <set>

namespace tarv {

namespace {

std::string reportText(const std::filesystem::path& file, int line, const std::string& problem) {
    std::string report = "tarv: " + file.string();
    if (line > 0) report += ':' + std::to_string(line);
    report += ": " + problem;
    return report;
}

}  // namespace

void reportFileProblem(const std::filesystem::path& file, int line, const std::string& problem) {
    std::cerr << reportText(file, line, problem) << '\n';
}

void reportFileProblemOnce(const std::filesystem::path& file, int line, const std::string& problem) {
    static std::set<std::string> told;
    std::string report = reportText(file, line, problem);
    if (told.insert(report).second) std::cerr << report << '\n';
}

}  // namespace tarv
