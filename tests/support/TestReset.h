#pragma once

// Puts the process-wide state back as a test program starts with it, so that
// a test sees nothing of the one before it (or of its own set-up) when the
// whole program runs in one process.
class TestReset {
public:
    // The engine's singletons, then Lib: what a fixture calls at the start
    // of SetUp and at the end of TearDown.
    static void all();

    // Tasks still queued run first; then the trace listener, director (and
    // its 750 x 1334 window), caches, sheet key, audio, host state, settings,
    // device, plug-ins, store and file roots start over. The renderer and the
    // network client are left alone: making them starts workers that most
    // tests have no use for.
    static void engineSingletons();

    // Every field of Lib as it stood at this program's first reset (its
    // initial values: no test has run by then).
    static void lib();

    // The ads wrapper outlives a test: ends what it still takes as on
    // screen and takes it off its parent.
    static void adsWrapper();
};
