#pragma once
// A full-screen node that can receive touches.
//
// Two ways to receive them:
//  - OneByOne: onTouchBegan sees each new touch; returning true claims it, and the rest of that
//    touch (moved, ended, cancelled) goes only to this layer. Claimers are asked first, by priority
//    (lower first), then topmost first. Menus use this mode with kMenuPriority.
//  - AllAtOnce (default): the sets of touches no claimer took, to every such layer, topmost first.
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Touch.h"

namespace engine {

class Layer : public Node {
public:
    enum class TouchMode { AllAtOnce, OneByOne };
    static constexpr int kMenuPriority = -128;

    static Ptr<Layer> create();
    Layer();
    ~Layer() override;
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;
    bool init() override;  // content size = design size, anchor ignored
    // Every layer alive, so touches find their receivers without walking the whole scene.
    static const std::vector<Layer*>& allLayers();

    void setTouchEnabled(bool on) { m_touchEnabled = on; }
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchMode(TouchMode m) { m_touchMode = m; }
    TouchMode getTouchMode() const { return m_touchMode; }
    void setTouchPriority(int p) { m_touchPriority = p; }
    int getTouchPriority() const { return m_touchPriority; }

    virtual bool onTouchBegan(Touch* t) { (void)t; return false; }
    virtual void onTouchMoved(Touch* t) { (void)t; }
    virtual void onTouchEnded(Touch* t) { (void)t; }
    virtual void onTouchCancelled(Touch* t) { (void)t; }

    virtual void onTouchesBegan(const TouchSet& touches) { (void)touches; }
    virtual void onTouchesMoved(const TouchSet& touches) { (void)touches; }
    virtual void onTouchesEnded(const TouchSet& touches) { (void)touches; }
    virtual void onTouchesCancelled(const TouchSet& touches) { (void)touches; }

private:
    bool m_touchEnabled = false;
    TouchMode m_touchMode = TouchMode::AllAtOnce;
    int m_touchPriority = 0;
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static Ptr<LayerColor> create(Color4B color);
    static Ptr<LayerColor> create(Color4B color, Size size);
    void draw(Renderer& renderer, const Affine& nodeToWorld) override;
};

}  // namespace engine
