#pragma once
// Shared pieces of the scene-graph tests: a clean director per test, a running scene, frame
// stepping with a fixed dt, and nodes that write what happens to them into a log.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

namespace coretest {

using Log = std::vector<std::string>;

// Logs its draws and its life cycle as "<name>" and "<name>:enter" / ":exit" / ":cleanup" / ":gone".
class Recorder : public engine::Node {
public:
    static engine::Ptr<Recorder> make(std::string name, Log* log) {
        auto r = engine::adopt(new Recorder());
        r->m_name = std::move(name);
        r->m_log = log;
        return r;
    }
    ~Recorder() override { if (m_log) m_log->push_back(m_name + ":gone"); }
    void draw(engine::Renderer& renderer, const engine::Affine& nodeToWorld) override {
        (void)renderer;
        (void)nodeToWorld;
        m_log->push_back(m_name);
        if (onDraw) onDraw();
    }
    void onEnter() override {
        engine::Node::onEnter();
        m_log->push_back(m_name + ":enter");
    }
    void onExit() override {
        engine::Node::onExit();
        m_log->push_back(m_name + ":exit");
    }
    void cleanup() override {
        engine::Node::cleanup();
        m_log->push_back(m_name + ":cleanup");
    }
    void update(float dt) override {
        (void)dt;
        m_log->push_back(m_name + ":update");
        if (onUpdate) onUpdate();
    }
    std::function<void()> onDraw;
    std::function<void()> onUpdate;

private:
    std::string m_name;
    Log* m_log = nullptr;
};

class CoreTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        director().reset();
        director().setRenderer(nullptr);
        scene = engine::Scene::create();
        director().runWithScene(scene);
    }
    void TearDown() override {
        scene.reset();
        director().reset();
        director().setRenderer(nullptr);
    }
    static engine::Director& director() { return *engine::Director::getInstance(); }
    static void steps(int frames, float dt = kDt) {
        for (int i = 0; i < frames; ++i) director().step(dt);
    }
    // The off-screen renderer, made once for the whole program.
    static engine::Renderer& renderer() {
        static std::unique_ptr<engine::Renderer> r = engine::Renderer::create({.headless = true});
        return *r;
    }

    Log events;  // declared before the scene: recorders log into it until they are gone
    engine::Ptr<engine::Scene> scene;
};

}  // namespace coretest
