#include "engine/base/Gamepads.h"

#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/SdlInput.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

TEST(Gamepads, MapsControllerButtonsOntoTheGamesKeys) {
    struct Case {
        SDL_GameControllerButton button;
        KeyCode key;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::PAD_LEFT},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::PAD_RIGHT},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::PAD_UP},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::PAD_DOWN},
        {SDL_CONTROLLER_BUTTON_A, KeyCode::BUTTON_A},
        {SDL_CONTROLLER_BUTTON_B, KeyCode::BUTTON_B},
        {SDL_CONTROLLER_BUTTON_X, KeyCode::BUTTON_X},
        {SDL_CONTROLLER_BUTTON_Y, KeyCode::BUTTON_Y},
        {SDL_CONTROLLER_BUTTON_BACK, KeyCode::BUTTON_BACK},
        {SDL_CONTROLLER_BUTTON_START, KeyCode::BUTTON_START},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::BUTTON_LEFT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, KeyCode::BUTTON_RIGHT_STICK},
        {SDL_CONTROLLER_BUTTON_MISC1, KeyCode::OTHER},
        {SDL_CONTROLLER_BUTTON_GUIDE, KeyCode::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
        EXPECT_EQ(Gamepads::keyForButton(c.button), c.key);
    }
    EXPECT_EQ(Gamepads::keyForJoystickButton(0), KeyCode::BUTTON_A);
    EXPECT_EQ(Gamepads::keyForJoystickButton(1), KeyCode::BUTTON_B);
    EXPECT_EQ(Gamepads::keyForJoystickButton(3), KeyCode::BUTTON_Y);
    EXPECT_EQ(Gamepads::keyForJoystickButton(9), KeyCode::OTHER);
}

TEST(Gamepads, NamesTheFamilyOfEachKindOfPadSdlKnows) {
    struct Case {
        SDL_GameControllerType type;
        PadFamily family;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_TYPE_XBOX360, PadFamily::XBOX},
        {SDL_CONTROLLER_TYPE_XBOXONE, PadFamily::XBOX},
        {SDL_CONTROLLER_TYPE_PS3, PadFamily::PLAYSTATION},
        {SDL_CONTROLLER_TYPE_PS4, PadFamily::PLAYSTATION},
        {SDL_CONTROLLER_TYPE_PS5, PadFamily::PLAYSTATION},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO, PadFamily::NINTENDO},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR, PadFamily::NINTENDO},
        {SDL_CONTROLLER_TYPE_UNKNOWN, PadFamily::GENERIC},
        {SDL_CONTROLLER_TYPE_VIRTUAL, PadFamily::GENERIC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(Gamepads::familyForType(c.type), c.family);
    }
}

TEST(SdlInput, MapsKeyboardKeysOntoTheGamesKeys) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    const Case cases[] = {
        {SDLK_LEFT, KeyCode::LEFT_ARROW}, {SDLK_a, KeyCode::A},          {SDLK_d, KeyCode::D},
        {SDLK_w, KeyCode::W},             {SDLK_q, KeyCode::Q},          {SDLK_ESCAPE, KeyCode::ESCAPE},
        {SDLK_AC_BACK, KeyCode::ESCAPE},  {SDLK_RETURN, KeyCode::ENTER}, {SDLK_SPACE, KeyCode::SPACE},
        {SDLK_F11, KeyCode::F11},         {SDLK_z, KeyCode::Z},          {SDLK_F1, KeyCode::OTHER},
        {SDLK_0, KeyCode::DIGIT_0},       {SDLK_9, KeyCode::DIGIT_9},    {SDLK_BACKSPACE, KeyCode::BACKSPACE},
        {SDLK_LSHIFT, KeyCode::NONE},     {SDLK_RALT, KeyCode::NONE},    {SDLK_CAPSLOCK, KeyCode::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sdl));
        EXPECT_EQ(SdlInput::keyForSdl(c.sdl), c.key);
    }
}

TEST(SdlInput, PlaysScriptedPadButtonsAsAControllersAndOtherKeysAsTheKeyboards) {
    Director& director = Director::getInstance();
    director.runWithScene(Scene::create());
    EventDispatcher& dispatcher = director.getEventDispatcher();
    SdlInput input(nullptr, dispatcher);
    ScriptedInput press;
    press.kind = ScriptedInput::Kind::KEY_PRESS;
    press.key = KeyCode::BUTTON_A;
    input.play(press);
    EXPECT_EQ(dispatcher.getLastKeysPad(), PadFamily::GENERIC);
    press.key = KeyCode::SPACE;
    input.play(press);
    EXPECT_EQ(dispatcher.getLastKeysPad(), std::nullopt);
    press.key = KeyCode::BUTTON_START;
    input.play(press);
    EXPECT_EQ(dispatcher.getLastKeysPad(), PadFamily::GENERIC);
    director.reset();
}

TEST(Gamepads, PressesAKeyOnceWhileAnyOfItsSourcesHoldsIt) {
    Scene* scene = Scene::create();
    Director& director = Director::getInstance();
    director.runWithScene(scene);
    std::string log;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [&log](KeyCode key, Event*) { log += std::string("+") + keyCodeName(key) + " "; };
    listener->onKeyReleased = [&log](KeyCode key, Event*) { log += std::string("-") + keyCodeName(key) + " "; };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene);

    Gamepads pads(director.getEventDispatcher());
    pads.setSource(KeyCode::PAD_UP, 1, true);   // d-pad up
    pads.setSource(KeyCode::PAD_UP, 2, true);   // stick up
    pads.setSource(KeyCode::PAD_UP, 1, false);
    pads.setSource(KeyCode::PAD_UP, 2, false);
    pads.setSource(KeyCode::PAD_UP, 2, false);  // a second release of the same source changes nothing
    EXPECT_EQ(log, "+PadUp -PadUp ");
    // A pad SDL never opened is of no known family.
    EXPECT_EQ(director.getEventDispatcher().getLastKeysPad(), PadFamily::GENERIC);
    director.reset();
}

}  // namespace
}  // namespace engine
