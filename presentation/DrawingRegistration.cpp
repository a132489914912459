/*
 * Connects level objects and goods to the classes that draw them, by storing callbacks under each
 * object type. Nothing is drawn during registration: a drawable is built when its maker is called
 * with an object, and takes the object's place and state from that moment. Before the result is
 * handed back it passes through one of the marked overloads, the first for plain nodes, the second
 * for drawables reached through toNode; checkpoints alone skip this step.
 */
#include "presentation/DrawingRegistration.h"

#include <memory>

#include "presentation/BallZazi.h"
#include "presentation/BubbleDrawable.h"
#include "presentation/CheckpointDrawable.h"
#include "presentation/ContrastMarking.h"
#include "presentation/DefaultZaziSkin.h"
#include "presentation/DeflaterDrawable.h"
#include "presentation/ExitDrawable.h"
#include "presentation/HeliumDrawable.h"
#include "presentation/HypnoticZazi.h"
#include "presentation/InflaterDrawable.h"
#include "presentation/LevitationDrawable.h"
#include "presentation/NeonZazi.h"
#include "presentation/ObjectDrawableNodes.h"
#include "presentation/RingDrawable.h"
#include "presentation/SpeedChangerDrawable.h"
#include "presentation/SpiderDrawable.h"
#include "presentation/SpikeDrawable.h"
#include "presentation/WaterDrawable.h"
#include "progress/GoodsRegistration.h"
#include "progress/ZaziSkin.h"
#include "simulation/Bubble.h"
#include "simulation/Checkpoint.h"
#include "simulation/Deflater.h"
#include "simulation/Exit.h"
#include "simulation/Helium.h"
#include "simulation/Inflater.h"
#include "simulation/Levitation.h"
#include "simulation/ObjectDrawings.h"
#include "simulation/Ring.h"
#include "simulation/SpeedChanger.h"
#include "simulation/Spider.h"
#include "simulation/Spike.h"
#include "simulation/Water.h"

namespace Tavrino {

namespace {

using Kind = ContrastMarking::Kind;

/// A drawing made afresh, marked for its kind.
engine::Node* marked(engine::Node* drawing, Kind kind) {
    // For a plain node pointer this overload is preferred to the template below, which needs a
    // toNode method. Null may come in and goes out again, because mark ignores it.
    ContrastMarking::mark(drawing, kind);
    return drawing;
}

/// A kept drawing, marked for its kind once when it is made.
template <typename Drawing>
Drawing marked(Drawing drawing, Kind kind) {
    // Null has to be tested here, since toNode is called on the drawing before mark could check
    // anything.
    if (drawing) ContrastMarking::mark(drawing->toNode(), kind);
    // Returned in the type it came in, so the caller can still report changes to the drawing and
    // not just place its node.
    return drawing;
}

/// A modifier block's drawing: a new one on every call, from its cell and direction.
template <typename Object, typename Drawable>
void drawModifier() {
    // Object selects which maker is set and Drawable the class it builds. The lambda captures
    // nothing, so it can outlive this call.
    ObjectDrawings<Object>::setMaker(
        [](const Object& block) {
            return marked(freshDrawableNode<Drawable>(block.getPosition(), block.getDirection()), Kind::MODIFIER);
        });
}

void registerObjectDrawings() {
    drawModifier<Deflater, DeflaterDrawable>();
    drawModifier<Inflater, InflaterDrawable>();
    drawModifier<Helium, HeliumDrawable>();
    drawModifier<Levitation, LevitationDrawable>();
    drawModifier<SpeedChanger, SpeedChangerDrawable>();
    // A spike is placed by its draw position and also needs its size, so it cannot share
    // drawModifier.
    ObjectDrawings<Spike>::setMaker([](const Spike& spike) {
        return marked(freshDrawableNode<SpikeDrawable>(spike.getDrawPosition(), spike.getDirection(), spike.getSize()),
                      Kind::HAZARD);
    });
    ObjectDrawings<Bubble>::setMaker([](const Bubble& bubble) {
        return marked(keptDrawable<Bubble, BubbleDrawable>(bubble.getPosition(), bubble.getDirection()), Kind::PICK_UP);
    });
    // Not marked: no Kind stands for a checkpoint, so it gets neither outline nor badge in high
    // contrast.
    ObjectDrawings<Checkpoint>::setMaker([](const Checkpoint& checkpoint) {
        return keptDrawable<Checkpoint, CheckpointDrawable>(checkpoint.getPosition(), checkpoint.getDirection());
    });
    // The remaining count is only the counter's first figure; later ones reach the drawing through
    // setRemaining.
    ObjectDrawings<Exit>::setMaker([](const Exit& exit) {
        return marked(keptDrawable<Exit, ExitDrawable>(exit.getPosition(), exit.getDirection(), exit.getRemaining()),
                      Kind::EXIT);
    });
    ObjectDrawings<Ring>::setMaker([](const Ring& ring) {
        return marked(
            keptDrawable<Ring, RingDrawable>(ring.getPosition(), ring.getDirection(), static_cast<int>(ring.getSize())),
            Kind::PICK_UP);
    });
    ObjectDrawings<Spider>::setMaker([](const Spider& spider) {
        return marked(keptDrawable<Spider, SpiderDrawable>(spider.getBody().origin, spider.getDirection()), Kind::HAZARD);
    });
    // Water is described by an area and whether it is still, in place of a position and direction.
    ObjectDrawings<Water>::setMaker(
        [](const Water& water) {
            return marked(keptDrawable<Water, WaterDrawable>(water.getArea(), water.isStill()), Kind::HAZARD);
        });
}

void registerBuiltInSkins() {
    // The maker is stored, not the skins: each call builds four new ones, owned by the
    // BuiltInSkins it returns. They are matched by position, so their order here must stay that of
    // BuiltInSkins.
    setBuiltInSkinMaker([] {
        return BuiltInSkins{std::make_unique<DefaultZaziSkin>(), std::make_unique<BallZazi>(),
                            std::make_unique<NeonZazi>(), std::make_unique<HypnoticZazi>()};
    });
}

}  // namespace

void registerDrawings() {
    registerObjectDrawings();
    registerBuiltInSkins();
}

}  // namespace Tavrino
