/*
 * Shows a number of seconds as text over a background picture and lowers it once a second through
 * a repeating action. start installs that action under a tag, and each tick takes one second off
 * and redraws the text. The tick that goes from 1 to 0 also removes the action and dispatches the
 * event, so a full run reports its end once.
 */
#include "minigames/Counter.h"

#include <cstdio>
#include <new>

#include "base/Create.h"
#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/RepeatForever.h"
#include "core/actions/Sequence.h"
#include "core/director/Director.h"
#include "core/events/EventDispatcher.h"
#include "label/Label.h"
#include "ui/ImageView.h"

using namespace engine;

namespace {

const char* const kBackgroundFrame = "time_bg.png";
const char* const kFont = "fonts/font_time.fnt";

std::string twoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof(text), value < 10 ? "0%d" : "%d", value);
    return text;
}

}  // namespace

const char* const Counter::COUNT_DOWN_TO_ZERO = "countDownToZero";

Counter* Counter::create(int seconds) {
    return finishCreate(new (std::nothrow) Counter(), [&](Counter* counter) {
        return counter->initWithSeconds(seconds);
    });
}

Counter::~Counter() = default;

std::string Counter::formatTime(int seconds) {
    // Minutes wrap at 60: 125 gives 2 and 5, so "02:05", while 3600 gives "00:00".
    return twoDigits(seconds / 60 % 60) + ":" + twoDigits(seconds % 60);
}

bool Counter::initWithSeconds(int seconds) {
    if (!Layout::init()) return false;
    background = ImageView::create(kBackgroundFrame, Widget::TextureResType::PLIST);
    const Size size = background->getContentSize();
    background->setPosition(Vec2(size.width * 0.5f, 0));
    addChild(background);
    secondsLeft = seconds;
    timeLabel = Label::createWithBMFont(kFont, formatTime(secondsLeft), TextHAlignment::CENTER);
    timeLabel->setPosition(size.width * 0.4f, -0.1f * size.height);
    addChild(timeLabel);
    setContentSize(size);
    return true;
}

void Counter::start() {
    // Without this, a second start would leave two ticks running and the time would fall twice as
    // fast.
    stopActionByTag(kTickTag);
    auto* tick = RepeatForever::create(
        Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] { onTimerHandle(); })));
    tick->setTag(kTickTag);
    runAction(tick);
}

void Counter::stop() { stopActionByTag(kTickTag); }

void Counter::onTimerHandle() {
    // A counter created with 0 or less stays as it is and sends no event.
    if (secondsLeft <= 0) return;
    --secondsLeft;
    timeLabel->setString(formatTime(secondsLeft));
    if (secondsLeft > 0) return;
    stop();
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(COUNT_DOWN_TO_ZERO, nullptr);
}
