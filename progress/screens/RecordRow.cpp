/*
 * Lays out one kept run as lines of text above a line of three buttons. The base class is set up
 * first, since its scale factor and content size place everything else: font sizes, margins and
 * buttons go by the factor, the heights of the lines by shares of the row. The buttons get no
 * action here; whoever builds the row fetches them and attaches the listeners.
 */
#include "progress/screens/RecordRow.h"

#include <fmt/format.h>

#include <ctime>
#include <optional>

#include "engine/ui/Text.h"
#include "progress/MakersMark.h"
#include "progress/MakersTimes.h"
#include "progress/screens/ContainerTexts.h"
#include "services/I18N.h"
#include "services/LevelNames.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/TextColors.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/StepTime.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

namespace {

// Indexed by RecordRow::Action, so the order must match the enum's.
constexpr const char* ACTION_KEYS[] = {"RecordsRace", "RecordsWatch", "RecordsExport"};
/// The heights of the row's lines and of its buttons' middle, as shares of the row's height.
constexpr float TITLE_Y = 0.84f;
constexpr float DETAILS_Y = 0.645f;
constexpr float MAKERS_Y = 0.475f;
constexpr float BUTTONS_Y = 0.2f;

const Loc::I18NBundle& common() { return Loc::I18N::getInstance().get(Loc::I18N::COMMON); }

/// The day as the player's calendar has it, written the one way every language reads alike.
std::string dateOf(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm day{};
    // The empty string tells detailsOf to leave the date out.
    if (!localtime_r(&time, &day)) return {};
    // tm_year counts from 1900 and tm_mon from 0, so 127, 0 and 4 give 2027-01-04.
    return fmt::format("{:04}-{:02}-{:02}", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
}

}  // namespace

RecordRow* RecordRow::create() { return engine::createNode<RecordRow>(); }

RecordRow* RecordRow::createRow(const Size& size, float scale, const RunListing::Record& record) {
    RecordRow* row = create();
    if (row) row->setup(size, scale, record);
    return row;
}

std::string RecordRow::detailsOf(const BestRuns::Run& run) {
    const std::string time = StepTime::text(run.steps);
    const std::string date = run.madeAt ? dateOf(*run.madeAt) : std::string();
    // Covers both a run without a date and a date that could not be converted.
    if (date.empty()) return common().format("RecordsBest", time);
    return common().format("RecordsBestOn", time, date);
}

void RecordRow::setup(const Size& size, float scale, const RunListing::Record& record) {
    UIElementContainer::setup(size, scale, ContainerType::BORDER, nullptr, 0, false, true);
    const float u = getScaleFactor();
    const Size& content = getContentSize();
    using namespace ContainerTexts;
    title_ = addLine(this, LevelNames::titleOf(*record.level), 20 * u, TextColors::INK, Vec2(0, 0.5f),
                     Vec2(MARGIN * u, content.height * TITLE_Y));
    // Anchored at its right middle, so that it ends at the right margin however long the
    // translation is.
    kind_ = addLine(this, common().get(record.kind == BestRuns::Kind::UNASSISTED ? "RecordsUnassisted" : "RecordsAssisted"),
                    16 * u, TextColors::DESCRIPTION_INK, Vec2(1, 0.5f), Vec2(content.width - MARGIN * u, content.height * TITLE_Y));
    details_ = addLine(this, detailsOf(record.run), 18 * u, TextColors::INK, Vec2(0, 0.5f),
                       Vec2(MARGIN * u, content.height * DETAILS_Y));

    // Without a maker's time makersTime_ stays null and the space between the details and the
    // buttons is left blank.
    if (const std::optional<int> makers = MakersTimes::forLevel(*record.level)) {
        const bool beaten = MakersMark::beats(record.kind, record.run.steps, makers);
        // Both wordings are given the maker's time, not the run's, which the details line already
        // shows.
        makersTime_ = addLine(this, common().format(beaten ? "RecordsMakerBeaten" : "MakersTimeFormat", StepTime::text(*makers)),
                              16 * u, TextColors::DESCRIPTION_INK, Vec2(0, 0.5f),
                              Vec2(MARGIN * u, content.height * MAKERS_Y));
    }

    // The buttons' size goes by the row's factor, while the scale they are created with is the
    // interface scale.
    const float k = TTU::getInterfaceScale();
    for (int action = RACE; action <= EXPORT; ++action) {
        CommonButton* button =
            CommonButton::createButton(Size(BUTTON_WIDTH * u, BUTTON_HEIGHT * u), common().get(ACTION_KEYS[action]), k,
                                       action == RACE ? CommonButton::Color::YELLOW : CommonButton::Color::ORANGE,
                                       nullptr, 0, CommonButton::PreferredBound::HEIGHT, true);
        // Leaves a null in buttons_, which users of getButton must check for; the other buttons
        // keep their places.
        if (!button) continue;
        button->setAnchorPoint(Vec2(0, 0.5f));
        // Before the factor u the left edges are 28, 234 and 440, each a step of 190 + 16 after
        // the last.
        button->setPosition(Vec2((MARGIN + action * (BUTTON_WIDTH + BUTTON_GAP)) * u, content.height * BUTTONS_Y));
        addChild(button);
        buttons_[action] = button;
    }
}

}  // namespace Tavrino
