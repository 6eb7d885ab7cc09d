#pragma once

// The manager's first use writes the first-run settings: into a store of its
// own, not into the one a test looks at. Once per test program; call it after
// the engine reset of a fixture's set-up, before the test's own folders are set.
void makeTheManagerAside();
