#pragma once
// Text standing in the 3D world (a racer's placing floating over its head). It is drawn facing
// the main camera (Camera::Main) so it reads from any side; with no camera it lies in its own
// transform's x-y plane. An em is m_characterSize × font size / 10
// world units, scaled by the transform.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

/// Alignment of the lines of a 3D text with each other.
enum class TextAlignment : uint8_t { LEFT, CENTER, RIGHT };

/// 3D text.
class TextMesh : public Component {
public:
    /// Lifecycle hooks: join and leave the list the UI system draws from.
    void OnEnable();
    void OnDisable();

    /// The string shown, markup included.
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    /// Colour of text no tag colours.
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    /// The point of the text block that sits at the transform's position.
    TextAnchor Anchor() const { return m_anchor; }
    void SetAnchor(TextAnchor anchor) { m_anchor = anchor; }
    /// How the lines line up with each other.
    void SetAlignment(TextAlignment alignment) { m_alignment = alignment; }
    /// World units per em at font size 10.
    void SetCharacterSize(float size) { m_characterSize = size; }
    /// Font size (0: DEFAULT_FONT_SIZE), style outside tags, markup on or off.
    void SetFontSize(int size) { m_fontSize = size; }
    void SetFontStyle(FontStyle style) { m_fontStyle = style; }
    void SetRichText(bool rich) { m_richText = rich; }
    /// When false, the text keeps its own transform's orientation.
    void SetFaceCamera(bool face) { m_faceCamera = face; }
    /// Em size in world units (before the transform's scale).
    float EmSize() const;

    /// Appends the text's triangles (world units) to a world-space list, the text's right and
    /// up along the given directions.
    void BuildGeometry(DrawList2D& list, const Vector3& right, const Vector3& up) const;
    /// Every enabled 3D text, drawn facing the camera rotation (or its own plane when null).
    static DrawList2D BuildDrawList(const Quaternion* cameraRotation);
    /// The rotation of the main camera (Camera::Main), if there is one.
    static bool FindCameraRotation(Quaternion& rotation);

    /// Designer fields and the methods data may call by name.
    static void Reflect(TypeBuilder<TextMesh>& t);

    static constexpr float GLYPH_PIXELS = 64;  ///< raster size of 3D glyphs, pixels per em
    static constexpr int DEFAULT_FONT_SIZE = 10;

private:
    std::string m_text;
    std::shared_ptr<Font> m_font;
    int m_fontSize = 0;  ///< 0: DEFAULT_FONT_SIZE
    FontStyle m_fontStyle = FontStyle::NORMAL;
    float m_characterSize = 1;
    float m_lineSpacing = 1;
    TextAnchor m_anchor = TextAnchor::MIDDLE_CENTER;
    TextAlignment m_alignment = TextAlignment::CENTER;
    bool m_richText = true;
    Color m_color{1, 1, 1, 1};
    bool m_faceCamera = true;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::TextAlignment, "LEFT", "CENTER", "RIGHT");
