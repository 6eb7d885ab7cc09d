#pragma once

#include <string>

#include "ui/Layout.h"

namespace engine {
class ImageView;
class Label;
}  // namespace engine

// The memory game's countdown clock: one second per tick while started;
// "countDownToZero" when it reaches 0.
class Counter : public engine::Layout {
public:
    static const char* const COUNT_DOWN_TO_ZERO;
    static constexpr int kTickTag = 0;

    static Counter* create(int seconds);
    // "mm:ss", each part with a leading 0 below 10.
    static std::string formatTime(int seconds);

    std::string getClassName() const override { return "Counter"; }

    void start();
    void stop();
    int getCurrentTime() const { return secondsLeft; }
    void onTimerHandle();
    engine::Label* getTimeLabel() const { return timeLabel; }

protected:
    Counter() = default;
    ~Counter() override;
    bool initWithSeconds(int seconds);

private:
    engine::ImageView* background = nullptr;
    engine::Label* timeLabel = nullptr;
    int secondsLeft = 0;
};
