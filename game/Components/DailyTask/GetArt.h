// GetArt: the picture of the day in the gallery.
//
// What it does: at its first frame it ends daily mode ("bonusLevel" empty),
// lists the series (the packaged daily arts, in art-number order) and, 0.1 s
// later, offers the next unplayed one: its outline picture in `image`, the
// panel shown and the logo hidden. When no picture is on offer (the series is
// used up, or one was finished today) the logo shows instead. Play opens the
// offered art in daily mode; before the first daily art was ever finished it
// shows the info panel first, whose confirm control opens the art (Yes).
// What it assumes: the scene sets image, logo, panelDailyTask and info; the
// position in the series is DataProgress::LastDailyTask.
// How it works: only art names that are decimal numbers enter the series, so
// a stray file never reaches a resource path; a count outside the series
// (used up, or a damaged record) offers nothing.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Components/DailyTask/GetDate.h"
#include "Scripts/Save/DataProgress.h"
#include "engine/core/Component.h"
#include "engine/platform/Resources.h"
#include "engine/ui/ComponentRef.h"
#include "engine/ui/Image.h"

class GetImage;

class GetArt : public engine::Component {
public:
    static constexpr double kDelay = 0.1;

    engine::ComponentRef<engine::Image> image;
    engine::SceneObject* logo = nullptr;
    engine::SceneObject* panelDailyTask = nullptr;
    engine::SceneObject* info = nullptr;
    GetImage* getImage = nullptr;
    std::optional<DataProgress> data;
    std::optional<GetDate> date;
    std::vector<engine::TextAsset> arts;
    int lastArt = 0;
    std::string nameLevel;

    // Ends daily mode, lists the series and looks for the offer 0.1 s later.
    void start() override;
    // The play control: the info panel before the first daily art, else Yes.
    void Play();
    // Opens the offered art in daily mode.
    void Yes();

    // Whether a picture of the day is on offer now.
    bool offered() const { return !nameLevel.empty(); }
    // The series as the resource store lists it: decimal art names only, by art number.
    static std::vector<engine::TextAsset> Series();

private:
    // Reads the position in the series and shows the offer or the logo.
    void Get();
    // Whether a daily art is on offer today.
    bool Check();
    // Takes the offered art's name and shows its outline picture.
    void Create();
    // The offered art's outline texture, or null when it cannot be read.
    std::shared_ptr<engine::Texture> LoadImage() const;
    // Shows the picture in `image`.
    void AddArt(const std::shared_ptr<engine::Texture>& texture);
    // Shows either the offer panel or the logo.
    void ShowOffer(bool on);
};
