/*
 * Keeps pointers to the counter nodes of the HUD and offers one refresh call per counter. init has
 * to run first; a refresh before it finds null pointers and changes nothing. The values themselves
 * are read from the stored options at each call.
 */
#pragma once
// The HUD's field counters: distance still to go, snow weight, hammers, prison and hospital.
#include "engine/core/Node.h"

namespace engine {
class LabelAtlas;
class Sprite;
}
class ImageNum;
class Progress;

class HudMeters {
public:
    void init(engine::Node* layer);

    void refreshMovingSize();
    // panelsLeft multiplies the weight of a full panel and may be a fraction.
    void refreshRemainSnowSize(float panelsLeft);
    void refreshHamerCnt();
    void setShowHammer(bool show);
    void refreshCriminal();
    void refreshHospital();

    ImageNum* getDistance() const { return m_numDistance; }
    ImageNum* getSnowWeight() const { return m_numWeight; }
    engine::LabelAtlas* getHammerCount() const { return m_lbHammer; }
    Progress* getHammer() const { return m_hammer; }
    engine::Sprite* getCriminalBack() const { return m_spCriminalBack; }
    engine::Sprite* getHospitalBack() const { return m_spHospitalBack; }
    engine::LabelAtlas* getCriminalCount() const { return m_lbCriminal; }
    engine::LabelAtlas* getHospitalCount() const { return m_lbHospital; }

private:
    engine::Node* m_layer = nullptr;
    // These nodes belong to the layer. A pointer is null before init and stays null if its image
    // could not be created.
    ImageNum* m_numDistance = nullptr;
    ImageNum* m_numWeight = nullptr;
    Progress* m_hammer = nullptr;
    engine::LabelAtlas* m_lbHammer = nullptr;
    engine::Sprite* m_spCriminalBack = nullptr;
    engine::Sprite* m_spHospitalBack = nullptr;
    engine::LabelAtlas* m_lbCriminal = nullptr;
    engine::LabelAtlas* m_lbHospital = nullptr;
};
