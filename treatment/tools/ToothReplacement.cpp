/*
 * Carries a picker choice over to the tooth it is meant for. chooseStyle finds the tool that holds
 * a target, and replace then repaints that target, retires its hint, writes the tooth's record and
 * adds any sticker. The tool's doneForTool comes last, when the target and its record already show
 * the new style. The pliers and the tong share this path, and tongRoad marks the few steps where
 * they differ.
 */
#include "treatment/tools/ToothReplacement.h"

#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "data/ToothStyles.h"
#include "pieces/ObjectClone.h"
#include "pieces/ParticleRemind.h"
#include "pieces/PopupTeethSticker.h"
#include "ui/Button.h"
#include "pieces/TeethSpecial.h"
#include "treatment/ToolHost.h"
#include "treatment/tools/PilerTool.h"
#include "treatment/tools/TongTool.h"

using namespace engine;

namespace {

std::string wholeToothPicture(const std::string& tooth) {
    return "images/popupteethsticker/stickerteeth/floweryellow/" + tooth + ".png";
}

// Returns nullptr when the tooth has no record; writeRecord accepts that and does nothing.
TeethSpecial* recordOf(int tooth) {
    for (TeethSpecial* record : TeethSpecial::vector_teeth_special)
        if (record->index_teeth == static_cast<float>(tooth)) return record;
    return nullptr;
}

void writeRecord(TeethSpecial* record, const ToothStyle& style, float scale, float tilt) {
    if (!record) return;
    // A whole-tooth style stores its sticker name and clears the clean flag; colour, scale and
    // tilt stay as they were.
    if (style.whole_tooth) {
        record->string_sticker = style.sticker;
        record->is_teeth_clean = false;
        return;
    }
    if (style.tinted) {
        record->red = style.red;
        record->green = style.green;
        record->blue = style.blue;
    }
    // Rule 0 means there is no sticker, so a plain colour style ends here with the tint alone.
    if (style.scale_rule == 0) return;
    record->string_sticker = style.sticker;
    record->scale_sticker = scale;
    if (style.tilted) record->rotation_sticker = tilt;
}

// The child is placed by the target's own content size: 80 by 100 puts it at (40, 50).
void addCentred(Sprite* target, Sprite* child) {
    const Size size = target->getContentSize();
    child->setPosition(size.width / 2, size.height / 2);
    target->addChild(child);
}

}  // namespace

void ToothReplacement::chooseStyle(ToolHost* host, const std::string& item) {
    // Hidden before any tool is looked for, so the picker goes away even when nothing is held.
    if (PopupTeethSticker* picker = host->getPopupTeethSticker()) picker->setVisible(false);
    // The cast of a null or differently typed tool gives nullptr, and the checks below then skip
    // it.
    auto* piler = dynamic_cast<PilerTool*>(host->findTool("tool_dentalpiler"));
    auto* tong = dynamic_cast<TongTool*>(host->findTool("tool_dentaltong"));
    if (piler && piler->heldTarget() >= 0)
        replace(host, piler, false, item);
    else if (tong && tong->heldTarget() >= 0)
        replace(host, tong, true, item);
}

void ToothReplacement::replace(ToolHost*, ToothPullingTool* tool, bool tongRoad, const std::string& item) {
    const ToothStyle* style = findToothStyle(item);
    // An unknown item leaves before anything has changed, so the target is still held.
    if (!style) return;
    // Must be read before setTargetClean below, after which heldTarget gives -1.
    const int i = tool->heldTarget();
    const int tooth = tool->getToothIndex();
    const std::string& name = LIST_TOOTH_NAME[tooth];
    Sprite* target = tool->getTargets().at(i);
    tool->setTargetClean(i);
    // The pliers' target gets a new picture; the tong's keeps its own and is made visible further
    // down.
    if (!tongRoad) target->setTexture(style->whole_tooth ? wholeToothPicture(name) : "images/partchar/teethclean/" + name + ".png");
    if (style->tinted) target->setColor(Color3B(static_cast<uint8_t>(style->red), static_cast<uint8_t>(style->green),
                                                static_cast<uint8_t>(style->blue)));
    if (tongRoad) target->setVisible(true);
    tool->getClones().at(i)->showParticleClean();
    ParticleRemind* hint = tool->getHints().at(i);
    hint->setVisible(false);
    hint->is_done_remind = true;

    // The 1.0 is never used: without a scale rule no sticker is made, and writeRecord returns
    // before it stores a scale.
    const float scale = style->scale_rule ? toothStickerScale(tongRoad, tooth, style->scale_rule) : 1.0f;
    const float tilt = static_cast<float>(LIST_TOOTH_ROTATION[tooth]);
    writeRecord(recordOf(tooth), *style, scale, tilt);
    if (style->scale_rule) {
        Sprite* sticker = Sprite::create(std::string("images/popupteethsticker/") + style->sticker + ".png");
        sticker->setScale(scale);
        if (style->tilted) sticker->setRotation(tilt);
        addCentred(target, sticker);
    } else if (style->whole_tooth && tongRoad) {
        // The clean tooth stays beneath the pattern.
        addCentred(target, Sprite::create(wholeToothPicture(name)));
    }
    tool->doneForTool();
}

// The tong is also told, through its own closePicker; the pliers are not.
void ToothReplacement::closePicker(ToolHost* host) {
    if (PopupTeethSticker* picker = host->getPopupTeethSticker()) picker->setVisible(false);
    if (auto* tong = dynamic_cast<TongTool*>(host->findTool("tool_dentaltong"))) tong->closePicker();
}
