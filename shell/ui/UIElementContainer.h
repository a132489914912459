#pragma once

#include "engine/ui/Button.h"
#include "shell/ui/RescaleToRatio.h"

namespace engine {
class ImageView;
}

namespace Tavrino {

/// A bordered nine-patch cell of a list or a grid (a store row, an achievement, a skin tile):
/// a button without press zoom with an optional icon placed on its left, top or centre, and
/// an optional tick mark on its top-right corner. Like CommonButton, in rescale-to-ratio mode
/// it is laid out at its real size times its scale and counter-scaled, so it keeps its real
/// size on screen while its border and icon are drawn finer.
class UIElementContainer : public engine::Button {
public:
    enum class ContainerType { BORDER = 0, BORDER_YELLOW = 1, WINDOW = 2 };
    /// Every value other than TOP and CENTER places the icon as LEFT does.
    enum class IconDirection { TOP = 0, LEFT = 3, CENTER = 4 };

    static constexpr const char* BORDER_IMAGE = "graphics/common/abstract-border9.png";
    static constexpr const char* BORDER_YELLOW_IMAGE = "graphics/common/abstract-border-yellow9.png";
    static constexpr const char* WINDOW_IMAGE = "graphics/common/window-bg.png";
    static constexpr const char* TICK_IMAGE = "graphics/common/ok.png";
    /// The tick mark's width in the container's units.
    static constexpr float TICK_WIDTH = 55;

    static UIElementContainer* create();
    /// A container set up with `setup`.
    static UIElementContainer* createContainer(const engine::Size& size, float scale, ContainerType type,
                                               engine::Node* icon, float iconHeight, bool okIcon, bool rescaleToRatio);
    bool init() override;

    /// The icon's distance from the edge it sits at (LEFT, TOP), in real units.
    virtual void setAbsPadding(float padding);
    /// How far a CENTER icon sits above the centre, in real units.
    virtual void setCenterPadding(float padding);
    /// The size the container covers on screen; the content size is it times the scale factor.
    virtual void setRealContentSize(const engine::Size& size);
    /// Replaces the icon (the old one is removed) and places it by the icon direction.
    virtual void setIcon(engine::Node* icon);
    /// Switches rescale-to-ratio on; once on it stays on.
    virtual void setRescaleToRatio(bool rescaleToRatio);
    /// Takes effect at the next `setIcon`, as do the paddings and the centring.
    virtual void setIconDirection(IconDirection direction);
    /// Shows or hides the tick mark at the top-right corner; it is made once and kept.
    virtual void setOkIconEnabled(bool enabled);
    /// Centres a LEFT or TOP icon on its place instead of aligning its edge.
    virtual void setForceCenteredIcon(bool centered);
    /// In order: tick mark, type, mode, real size, scale, then the icon fitted to `iconHeight`.
    virtual void setup(const engine::Size& size, float scale, ContainerType type, engine::Node* icon,
                       float iconHeight, bool okIcon, bool rescaleToRatio);

    /// Stores the type and shows its picture; an unlisted type changes no picture.
    void setContainerType(ContainerType type);

    void setScale(float scale) override;
    using engine::Button::setScale;
    /// Keeps the tick mark on the top-right corner.
    void setContentSize(const engine::Size& size) override;

    ContainerType getContainerType() const { return containerType_; }
    const engine::Size& getRealContentSize() const { return rescale_.getRealContentSize(); }
    float getScaleFactor() const { return rescale_.getScaleFactor(); }
    bool isRescaleToRatio() const { return rescale_.isOn(); }
    bool isOkIconEnabled() const { return okIconEnabled_; }
    IconDirection getIconDirection() const { return iconDirection_; }
    /// Null until an icon is set.
    engine::Node* getIcon() const { return icon_; }
    /// Null until the tick mark was first enabled.
    engine::ImageView* getOkIcon() const { return okIcon_; }

private:
    ContainerType containerType_ = ContainerType::BORDER;
    RescaleToRatio rescale_;
    bool okIconEnabled_ = false;
    bool forceCenteredIcon_ = false;
    IconDirection iconDirection_ = IconDirection::LEFT;
    engine::Node* icon_ = nullptr;
    engine::ImageView* okIcon_ = nullptr;
    float absPadding_ = 35;
    float centerPadding_ = 0;
};

}  // namespace Tavrino
