/*
 * Asks for a store review (kind 1) or a visit to the social page (other kinds) in return for
 * choco. show() picks the picture and text by the kind, and callBackYes pays, closes the popup and
 * opens the matching page.
 */
#include "engine/app/Log.h"
#include "hud/HostAnswers.h"
#include "hud/GameUILayer.h"
#include "hud/GeneralPopups.h"
#include "hud/PopupLinks.h"
#include "state/UserOptions.h"
#include "text/ResourceMap.h"

void PopupReview::show(bool show, int kind) {
    engine::logDebug("POPUP showPopupFaceBookLike");
    if (!open(show, kind)) return;
    // Kept because the buttons' callbacks run later and need the kind to close the popup and
    // choose the page.
    m_nLikeKind = kind;
    const engine::Vec2 box{592, 360};
    addSprite("SceneGameReviewBonus/review_b_box.png", box);
    addSprite(kind == 1 ? "SceneGameReviewBonus/review_b_review.png" : "SceneGameReviewBonus/review_b_fb.png",
              {box.x, box.y + 79});
    addLabel(ResourceMap::getInstance()->getPopupFaceBookLike(kind), 19, {274, 92}, {592, box.y - 50});
    addButton("SceneGameReviewBonus/review_b_yes0.png", "SceneGameReviewBonus/review_b_yes1.png", {512, box.y - 128},
              [this] { callBackYes(); });
    addButton("SceneGameReviewBonus/review_b_no0.png", "SceneGameReviewBonus/review_b_no1.png", {672, box.y - 128},
              [this] { m_hud.showPopupFaceBookLike(false, m_nLikeKind); });
}

void PopupReview::callBackYes() {
    UserOptions* options = UserOptions::getInstance();
    // Granted on the press, before the page opens.
    options->grant(Currency::Choco, kRewardChoco);
    m_hud.refreshChoco();
    const int kind = m_nLikeKind;
    m_hud.showPopupFaceBookLike(false, kind);
    HostAnswers::openPage(m_hud, kind == 1 ? PopupLinks::kStorePage : PopupLinks::kSocialPage);
}
