#pragma once

#include <string>
#include <vector>

namespace Tavrino {

/// The sound of an instrument: how the synthesiser makes each of its notes.
enum class Timbre {
    PLUCK,      ///< a plucked string (oud, harp): bright onset, natural decay
    BASS,       ///< a darker, longer plucked string for the bass line
    FLUTE,      ///< a breathy sine-like lead with delayed vibrato
    REED,       ///< a nasal double-reed lead (oboe, mizmar), formant near 1.2 kHz
    DRONE,      ///< a slow, soft pad of detuned sines
    HAND_DRUM,  ///< frame drum and darbuka strokes: `dum`, `tek`, `ka`, `sh`
    BELL,       ///< a soft chime of inharmonic partials
    BLIP,       ///< a short sine blip, usually gliding upwards
    BRASS,      ///< a muted trombone with one "wah" of its mute per note
    BURST,      ///< a soft puff of filtered noise over a low thump
};

/// The strokes a hand drum knows; `NONE` for pitched notes.
enum class DrumStroke { NONE, DUM, TEK, KA, SHAKE };

/// One instrument of a score, with the level and stereo place it is mixed at.
struct Instrument {
    std::string name;
    Timbre timbre = Timbre::PLUCK;
    double gain = 1.0;  ///< linear level of each note at velocity 1
    double pan = 0.0;   ///< -1 left … 1 right
};

/// One note (or drum stroke) placed in time. Units: beats from the start of the piece.
struct NoteEvent {
    int instrument = 0;  ///< index into `Score::instruments`
    double startBeat = 0.0;
    double beats = 1.0;
    double fromHz = 0.0;  ///< pitch at the onset; 0 for drum strokes
    double toHz = 0.0;    ///< pitch at the end of the note (a glide when it differs)
    double velocity = 1.0;
    DrumStroke stroke = DrumStroke::NONE;
};

/// A parsed score: the whole piece as notes in time, with how it is to be rendered.
struct Score {
    std::string fileName;
    double tempo = 100.0;   ///< beats per minute
    int beatsPerBar = 4;
    int loopBars = 0;       ///< length of a looping piece; 0 for a one-shot sound
    double peakDb = -3.0;   ///< the loudest sample of the render, in dBFS
    double reverb = 0.0;    ///< wet level of the room, 0 … 1
    std::vector<Instrument> instruments;
    std::vector<NoteEvent> notes;

    bool loops() const { return loopBars > 0; }
    double secondsPerBeat() const { return 60.0 / tempo; }
};

}  // namespace Tavrino
