#pragma once
// Reading what a run of the game binary left behind: the panels of a --dump-ui file and
// the frames of log lines.
#include <cstdint>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/Files.h"

namespace Korvane::Testing {

struct DumpedPanel {
    std::string Name;
    std::vector<std::string> Labels;   // visible labels, in the panel's order
    std::vector<std::string> Buttons;  // their captions
};

inline std::vector<DumpedPanel> ReadUiDump(const std::string& path) {
    std::vector<DumpedPanel> panels;
    const auto json = nlohmann::json::parse(testsupport::ReadFile(path), nullptr, false);
    if (json.is_discarded() || !json.contains("panels")) return panels;
    for (const auto& p : json.at("panels")) {
        DumpedPanel panel;
        panel.Name = p.value("name", "");
        for (const auto& l : p.value("labels", nlohmann::json::array())) panel.Labels.push_back(l.get<std::string>());
        for (const auto& b : p.value("buttons", nlohmann::json::array())) panel.Buttons.push_back(b.value("label", ""));
        panels.push_back(std::move(panel));
    }
    return panels;
}

inline const DumpedPanel* FindPanel(const std::vector<DumpedPanel>& panels, std::string_view name) {
    for (const DumpedPanel& p : panels)
        if (p.Name == name) return &p;
    return nullptr;
}

// The frame of the first "[frame N] <level>: <message>" line after frame `after`.
inline std::optional<int64_t> FirstLogFrame(const std::string& log, std::string_view message, int64_t after = 0) {
    const std::regex line(R"(\[frame (\d+)\] \w+: (.*))");
    std::istringstream in(log);
    std::string text;
    std::smatch m;
    while (std::getline(in, text))
        if (std::regex_match(text, m, line) && m[2].str() == message) {
            const int64_t frame = std::stoll(m[1].str());
            if (frame > after) return frame;
        }
    return std::nullopt;
}

}  // namespace Korvane::Testing
