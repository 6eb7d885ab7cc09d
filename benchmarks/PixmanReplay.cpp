#include "PixmanReplay.h"

#include <cmath>

using namespace engine;

namespace {

pixman_fixed_t fixed(double v) { return pixman_double_to_fixed(v); }

pixman_op_t opFor(const BlendFunc& blend) {
    if (blend.src == BlendFactor::ONE && blend.dst == BlendFactor::ZERO) return PIXMAN_OP_SRC;
    if (blend.src == BlendFactor::ZERO && blend.dst == BlendFactor::ONE) return PIXMAN_OP_DST;
    if (blend.src == BlendFactor::ZERO && blend.dst == BlendFactor::ONE_MINUS_SRC_ALPHA) return PIXMAN_OP_OUT_REVERSE;
    if (blend.dst == BlendFactor::ONE) return PIXMAN_OP_ADD;
    return PIXMAN_OP_OVER;
}

struct Point {
    double x, y;
};

// Destination pixels (rows top first) to texels, from one triangle.
bool texelTransform(const Point (&p)[3], const Point (&t)[3], pixman_transform_t& out) {
    const double a = p[1].x - p[0].x, b = p[2].x - p[0].x, c = p[1].y - p[0].y, d = p[2].y - p[0].y;
    const double det = a * d - b * c;
    if (std::abs(det) < 1e-12) return false;
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    const double m00 = (t[1].x - t[0].x) * ia + (t[2].x - t[0].x) * ic;
    const double m01 = (t[1].x - t[0].x) * ib + (t[2].x - t[0].x) * id;
    const double m10 = (t[1].y - t[0].y) * ia + (t[2].y - t[0].y) * ic;
    const double m11 = (t[1].y - t[0].y) * ib + (t[2].y - t[0].y) * id;
    const double tx = t[0].x - m00 * p[0].x - m01 * p[0].y;
    const double ty = t[0].y - m10 * p[0].x - m11 * p[0].y;
    pixman_transform_init_identity(&out);
    out.matrix[0][0] = fixed(m00);
    out.matrix[0][1] = fixed(m01);
    out.matrix[0][2] = fixed(tx);
    out.matrix[1][0] = fixed(m10);
    out.matrix[1][1] = fixed(m11);
    out.matrix[1][2] = fixed(ty);
    return true;
}

pixman_color_t colorOf(const Color4B& c) {
    auto wide = [&](uint8_t v) { return static_cast<uint16_t>(v * c.a / 255 * 257); };
    return {wide(c.r), wide(c.g), wide(c.b), static_cast<uint16_t>(c.a * 257)};
}

}  // namespace

PixmanReplay::PixmanReplay(Image& screen) : screen_(screen) {
    screenImage_ = pixman_image_create_bits(PIXMAN_a8b8g8r8, screen.getWidth(), screen.getHeight(),
                                            reinterpret_cast<uint32_t*>(screen.getData()), screen.getWidth() * 4);
}

PixmanReplay::~PixmanReplay() {
    for (auto& texture : textures_) pixman_image_unref(texture.second);
    pixman_image_unref(screenImage_);
}

void PixmanReplay::onTriangles(const Image& target, const Image* texture, const BlendFunc& blend, bool,
                               const std::vector<RasterVertex>& pixels) {
    if (&target != &screen_ || depthOffScreen_ > 0) return;
    Step step;
    step.texture = texture;
    step.blend = blend;
    step.pixels = pixels;
    imageOf(texture);
    steps_.push_back(std::move(step));
}

void PixmanReplay::onClipStencil(const Image* target, float, bool) {
    if (target != &screen_ || depthOffScreen_ > 0) {
        ++depthOffScreen_;
        return;
    }
    Step step;
    step.kind = Kind::ClipStencil;
    steps_.push_back(step);
}

void PixmanReplay::onClipContent() {
    if (depthOffScreen_ > 0) return;
    Step step;
    step.kind = Kind::ClipContent;
    steps_.push_back(step);
}

void PixmanReplay::onClipEnd() {
    if (depthOffScreen_ > 0) {
        --depthOffScreen_;
        return;
    }
    Step step;
    step.kind = Kind::ClipEnd;
    steps_.push_back(step);
}

pixman_image_t* PixmanReplay::imageOf(const Image* texture) {
    if (!texture) return nullptr;
    auto found = textures_.find(texture);
    if (found != textures_.end()) return found->second;
    pixman_image_t* image =
        pixman_image_create_bits(PIXMAN_a8b8g8r8, texture->getWidth(), texture->getHeight(),
                                 reinterpret_cast<uint32_t*>(const_cast<unsigned char*>(texture->getData())),
                                 texture->getWidth() * 4);
    pixman_image_set_repeat(image, PIXMAN_REPEAT_PAD);
    pixman_image_set_filter(image, PIXMAN_FILTER_NEAREST, nullptr, 0);
    textures_[texture] = image;
    return image;
}

void PixmanReplay::replay() {
    const int w = screen_.getWidth(), h = screen_.getHeight();
    pixman_fill(reinterpret_cast<uint32_t*>(screen_.getData()), w, 32, 0, 0, w, h, 0xff000000u);
    struct Clip {
        pixman_image_t* mask;
        bool content;
    };
    std::vector<Clip> clips;
    for (const Step& step : steps_) {
        switch (step.kind) {
            case Kind::ClipStencil:
                clips.push_back({pixman_image_create_bits(PIXMAN_a8, w, h, nullptr, 0), false});
                break;
            case Kind::ClipContent:
                if (!clips.empty()) clips.back().content = true;
                break;
            case Kind::ClipEnd:
                if (!clips.empty()) {
                    pixman_image_unref(clips.back().mask);
                    clips.pop_back();
                }
                break;
            case Kind::Triangles:
                if (!clips.empty() && !clips.back().content) composite(step, clips.back().mask, nullptr);
                else composite(step, screenImage_, clips.empty() ? nullptr : clips.back().mask);
                break;
        }
    }
    for (Clip& clip : clips) pixman_image_unref(clip.mask);
}

// Quads (two triangles) that stand upright are composited as rectangles
// through the texel transform; anything else as triangles.
void PixmanReplay::composite(const Step& step, pixman_image_t* target, pixman_image_t* clipMask) {
    const int h = screen_.getHeight();
    const pixman_op_t op = target == screenImage_ ? opFor(step.blend) : PIXMAN_OP_ADD;
    if (op == PIXMAN_OP_DST) return;
    pixman_image_t* source = imageOf(step.texture);
    pixman_image_t* solid = nullptr;
    const size_t count = step.pixels.size() - step.pixels.size() % 3;
    for (size_t i = 0; i < count;) {
        const size_t n = i + 6 <= count ? 6 : 3;
        Point p[6], t[6];
        for (size_t k = 0; k < n; ++k) {
            const RasterVertex& v = step.pixels[i + k];
            p[k] = {v.position.x, h - v.position.y};
            t[k] = {step.texture ? v.texCoords.x * step.texture->getWidth() : 0,
                    step.texture ? v.texCoords.y * step.texture->getHeight() : 0};
        }
        const Color4B color = step.pixels[i].color;
        pixman_image_t* src = source;
        if (!src) {
            const pixman_color_t c = colorOf(color);
            solid = pixman_image_create_solid_fill(&c);
            src = solid;
        } else {
            pixman_transform_t transform;
            const Point tri[3] = {p[0], p[1], p[2]}, tex[3] = {t[0], t[1], t[2]};
            if (!texelTransform(tri, tex, transform)) {
                i += n;
                continue;
            }
            pixman_image_set_transform(src, &transform);
        }
        double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (size_t k = 1; k < n; ++k) {
            x0 = std::min(x0, p[k].x), x1 = std::max(x1, p[k].x);
            y0 = std::min(y0, p[k].y), y1 = std::max(y1, p[k].y);
        }
        bool upright = n == 6;
        for (size_t k = 0; k < n && upright; ++k) {
            upright = (p[k].x == x0 || p[k].x == x1) && (p[k].y == y0 || p[k].y == y1);
        }
        if (upright) {
            pixman_image_t* mask = clipMask;
            pixman_image_t* fade = nullptr;
            if (!mask && source && (color.a != 255 || color.r != 255 || color.g != 255 || color.b != 255)) {
                const pixman_color_t c = colorOf(color);
                fade = pixman_image_create_solid_fill(&c);
                mask = fade;
            }
            const int left = static_cast<int>(std::lround(x0)), top = static_cast<int>(std::lround(y0));
            const int right = static_cast<int>(std::lround(x1)), bottom = static_cast<int>(std::lround(y1));
            pixman_image_composite32(op, src, mask, target, left, top, left, top, left, top, right - left,
                                     bottom - top);
            if (fade) pixman_image_unref(fade);
        } else {
            pixman_triangle_t tris[2];
            for (size_t k = 0; k < n / 3; ++k) {
                tris[k].p1 = {fixed(p[3 * k].x), fixed(p[3 * k].y)};
                tris[k].p2 = {fixed(p[3 * k + 1].x), fixed(p[3 * k + 1].y)};
                tris[k].p3 = {fixed(p[3 * k + 2].x), fixed(p[3 * k + 2].y)};
            }
            pixman_composite_triangles(op, src, target, PIXMAN_a8, 0, 0, 0, 0, static_cast<int>(n / 3), tris);
        }
        if (solid) {
            pixman_image_unref(solid);
            solid = nullptr;
        }
        i += n;
    }
}
