#pragma once

// Hands the manager's layout values to the host's state dump, one key per
// getter: "MivoManager::getScaleValue", "MivoManager::getGapValue",
// "MivoManager::getBtnHValue", "MivoManager::getAdsBanerHValue".
class MivoManagerStateProvider {
public:
    static const char* const kName;

    // Safe to call again: a second registration replaces the first.
    static void install();
    static void uninstall();
};
