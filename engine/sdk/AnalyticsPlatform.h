// The analytics platform: a dependency check and logged events.
//
// What it must do: answer a dependency check at the next update (the next
// frame) on the main thread; hand out the default application handle once a
// check has said the platform is available; record logged events, even those
// logged before any check has answered.
// Assumes: the App calls `update()` once per frame. Events are rare (the app
// open event is logged once per installation), so each one is written at once.
// How it works: on disk each event is appended as one JSON line to
// `analytics.jsonl` in the data folder given at construction (the folder is
// created when needed), e.g. {"event":"app_open","frame":0}, where frame
// counts the updates seen so far. The in-memory mode only keeps the list.
// A line that cannot be written is reported on stderr and kept in memory.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/DeliveryQueue.h"

namespace engine {

enum class DependencyStatus { Available, Unavailable };

// The platform's default application, once it is ready. A value.
struct AnalyticsApp {
    std::uint32_t id = 0;
    friend bool operator==(AnalyticsApp, AnalyticsApp) = default;
};

struct AnalyticsEvent {
    std::string name;
    std::uint64_t frame = 0;
};

class AnalyticsPlatform {
public:
    // The platform's predefined app-open event.
    static constexpr std::string_view kAppOpen = "app_open";
    static constexpr std::string_view kFileName = "analytics.jsonl";

    // Appends events to `dataFolder`/analytics.jsonl.
    explicit AnalyticsPlatform(std::filesystem::path dataFolder);
    // Keeps events in memory only (tests).
    static AnalyticsPlatform inMemory();
    // Queued answers refer to this object, so it stays where it was made.
    AnalyticsPlatform(const AnalyticsPlatform&) = delete;
    AnalyticsPlatform& operator=(const AnalyticsPlatform&) = delete;

    // Asks for the platform's status; `answer` runs at the next update.
    void checkAndFixDependencies(std::function<void(DependencyStatus)> answer);
    // The default application, once a check has answered Available.
    std::optional<AnalyticsApp> defaultApp() const { return app_; }
    // Records an event; false if it could not be appended to the file (it is still kept in memory).
    bool logEvent(std::string_view name);
    // Counts a frame and delivers due answers.
    void update();

    // Every event logged since construction.
    std::span<const AnalyticsEvent> events() const { return events_; }
    // Where the events are appended; empty in memory.
    const std::optional<std::filesystem::path>& file() const { return file_; }
    // What later dependency checks answer (tests can make the platform unavailable).
    void setDependencyAnswer(DependencyStatus status) { answer_ = status; }

    // The JSON line written for `event`, without its newline.
    static std::string jsonLine(const AnalyticsEvent& event);

private:
    AnalyticsPlatform() = default;
    bool append(const AnalyticsEvent& event) const;

    std::optional<std::filesystem::path> file_;
    std::vector<AnalyticsEvent> events_;
    DeliveryQueue queue_;
    std::optional<AnalyticsApp> app_;
    DependencyStatus answer_ = DependencyStatus::Available;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
