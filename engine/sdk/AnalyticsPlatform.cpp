#include "engine/sdk/AnalyticsPlatform.h"

#include <cstdio>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

// Writes `text` as a JSON string: quotes, backslashes and control characters escaped.
void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

}  // namespace

AnalyticsPlatform::AnalyticsPlatform(std::filesystem::path dataFolder)
    : file_(std::move(dataFolder) / kFileName) {}

AnalyticsPlatform AnalyticsPlatform::inMemory() {
    return AnalyticsPlatform();
}

void AnalyticsPlatform::checkAndFixDependencies(std::function<void(DependencyStatus)> answer) {
    queue_.post([this, answer = std::move(answer)] {
        // The status is decided when the answer is delivered, so the handle is ready inside it.
        const DependencyStatus status = answer_;
        if (status == DependencyStatus::Available) app_ = AnalyticsApp{1};
        if (answer) answer(status);
    });
}

bool AnalyticsPlatform::logEvent(std::string_view name) {
    events_.push_back({std::string(name), frame_});
    return !file_ || append(events_.back());
}

void AnalyticsPlatform::update() {
    ++frame_;
    queue_.deliver();
}

std::string AnalyticsPlatform::jsonLine(const AnalyticsEvent& event) {
    std::string line = "{\"event\":";
    appendJsonString(line, event.name);
    line += ",\"frame\":";
    line += std::to_string(event.frame);
    line += '}';
    return line;
}

// Opens, appends and closes at once: an event is on disk as soon as it is logged.
bool AnalyticsPlatform::append(const AnalyticsEvent& event) const {
    std::error_code ec;
    std::filesystem::create_directories(file_->parent_path(), ec);
    std::ofstream out(*file_, std::ios::app | std::ios::binary);
    if (out) out << jsonLine(event) << '\n';
    out.flush();
    if (out) return true;
    std::fprintf(stderr, "analytics: cannot append to %s; event \"%s\" kept in memory only\n",
                 file_->c_str(), event.name.c_str());
    return false;
}

}  // namespace engine
