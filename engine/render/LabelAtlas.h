#pragma once
// A label drawn from a fixed-grid character image (digit strips for counters and prices).
// Character c uses cell (c - startChar), counted left to right, then top to bottom; characters
// outside the grid leave a blank cell. Anchor (0, 0): the label grows to the right of its position.
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Texture.h"

namespace engine {

class LabelAtlas : public Node {
public:
    // Nullptr (and one log line) when the image cannot be loaded.
    static Ptr<LabelAtlas> create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                  int itemHeight, int startChar);
    ~LabelAtlas() override = default;

    // Setting the text it already shows changes nothing.
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }

    void draw(Renderer& renderer, const Affine& nodeToWorld) override;

protected:
    LabelAtlas();
    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                        int startChar);

private:
    Ptr<Texture> m_texture;
    std::string m_text;
    int m_itemWidth = 0, m_itemHeight = 0, m_startChar = 0;
    int m_columns = 0, m_rows = 0;
};

}  // namespace engine
