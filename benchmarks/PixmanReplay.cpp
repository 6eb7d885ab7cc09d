/*
 * Records what a renderer draws onto one screen image and repeats it with pixman. While recording,
 * batches of triangles become draws with a ready source image, and clips become steps of their
 * own; draws made before a clip's content go to its stencil, the rest to the list of steps. A clip
 * must come as onClipStencil, stencil batches, onClipContent, content batches, onClipEnd. replay()
 * then walks the steps with a stack of active clips. Sources and masks are made while recording
 * and kept until the destructor.
 */
#include "PixmanReplay.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace engine;

namespace {

// pixman's coordinates are 16.16 fixed point: 1.5 becomes 98304.
pixman_fixed_t fixed(double v) { return pixman_double_to_fixed(v); }

// The order matters: the exact pairs are tested before the looser rules, or ZERO with ONE would be
// taken for an addition. Pairs that match no rule become OVER, which expects premultiplied
// colours; sourceFor() delivers them that way.
pixman_op_t opFor(const BlendFunc& blend) {
    if (blend.src == BlendFactor::ONE && blend.dst == BlendFactor::ZERO) return PIXMAN_OP_SRC;
    if (blend.src == BlendFactor::ZERO && blend.dst == BlendFactor::ONE) return PIXMAN_OP_DST;
    if (blend.src == BlendFactor::ZERO && blend.dst == BlendFactor::ONE_MINUS_SRC_ALPHA) return PIXMAN_OP_OUT_REVERSE;
    if (blend.src == BlendFactor::DST_COLOR) return PIXMAN_OP_MULTIPLY;
    if (blend.dst == BlendFactor::ONE) return PIXMAN_OP_ADD;
    return PIXMAN_OP_OVER;
}

// a * b / 255, rounded, without a division: 128 * 128 gives 64, and 255 leaves the other factor as
// it is.
inline uint8_t mul255(uint32_t a, uint32_t b) {
    const uint32_t x = a * b + 128;
    return static_cast<uint8_t>((x + (x >> 8)) >> 8);
}

struct Point {
    double x, y;
};

// Destination pixels (rows top first) to texels, from one triangle.
bool texelTransform(const Point (&p)[3], const Point (&t)[3], pixman_transform_t& out) {
    // The two edges from p[0] form the columns of a matrix whose inverse turns a pixel offset into
    // shares of those edges; the same shares of the texel edges give the texel.
    const double a = p[1].x - p[0].x, b = p[2].x - p[0].x, c = p[1].y - p[0].y, d = p[2].y - p[0].y;
    const double det = a * d - b * c;
    // A triangle without area has no inverse. The caller gets false and must not use out.
    if (std::abs(det) < 1e-12) return false;
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    const double m00 = (t[1].x - t[0].x) * ia + (t[2].x - t[0].x) * ic;
    const double m01 = (t[1].x - t[0].x) * ib + (t[2].x - t[0].x) * id;
    const double m10 = (t[1].y - t[0].y) * ia + (t[2].y - t[0].y) * ic;
    const double m11 = (t[1].y - t[0].y) * ib + (t[2].y - t[0].y) * id;
    // The offset makes p[0] land on t[0]. With pixels starting at (10, 20) and texels at (0, 0),
    // both unscaled, tx is -10 and ty is -20.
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

bool near(double a, double b, double tolerance = 1e-3) { return std::abs(a - b) <= tolerance; }

// Pixels [first, end) whose centres lie in [low, high).
void centresIn(double low, double high, int limit, int& first, int& end) {
    // Half a pixel is taken off to compare centres: [2.3, 5.5) gives pixels 2, 3 and 4. Pixel 5
    // has its centre on the upper bound and is left to the neighbour that starts there.
    first = std::clamp(static_cast<int>(std::ceil(low - 0.5)), 0, limit);
    end = std::clamp(static_cast<int>(std::ceil(high - 0.5)), 0, limit);
}

}  // namespace

// The pixman image works directly on the screen's pixels, so the screen must outlive this object
// and keep its pixel memory and size.
PixmanReplay::PixmanReplay(Image& screen) : screen_(screen) {
    screenImage_ = pixman_image_create_bits(PIXMAN_a8b8g8r8, screen.getWidth(), screen.getHeight(),
                                            reinterpret_cast<uint32_t*>(screen.getData()), screen.getWidth() * 4);
}

// Drops the references held by the cache and the mask pool. The texel memory in sourceBytes_ is a
// member and is freed after this body, when the images that point to it have been released.
PixmanReplay::~PixmanReplay() {
    for (auto& source : sources_) pixman_image_unref(source.second);
    for (pixman_image_t* mask : masks_) pixman_image_unref(mask);
    pixman_image_unref(screenImage_);
}

// --- recording ---

void PixmanReplay::onTriangles(const Image& target, const Image* texture, const BlendFunc& blend,
                               bool premultipliedColor, const std::vector<RasterVertex>& pixels) {
    // Drawing to another image is not replayed, nor is anything inside a clip that began off
    // screen.
    if (&target != &screen_ || depthOffScreen_ > 0) return;
    // The innermost clip collects this batch as its stencil as long as its content has not begun.
    Clip* stencil = !recording_.empty() && !recording_.back().content ? &recording_.back() : nullptr;
    // From a threshold of 1 on, alpha does not count: what is covered is marked.
    const bool coverage = stencil && stencil->threshold >= 1;
    // Judged from the first batch alone, which is enough because onClipContent() uses the answer
    // only when there was just one. A plain batch marks all it covers if its alpha passes the
    // threshold: at 0.5 the limit is 127.5, so alpha 128 does and 127 does not.
    if (stencil && stencil->stencilBatches++ == 0) {
        const bool uniform = std::all_of(pixels.begin(), pixels.end(),
                                         [&](const RasterVertex& v) { return v.color == pixels[0].color; });
        stencil->marksAll = coverage || (!texture && uniform && !pixels.empty() &&
                                         pixels[0].color.a > stencil->threshold * 255);
    }
    // Stencil draws add to a mask that starts at zero, whatever blend the renderer used.
    const pixman_op_t op = stencil ? PIXMAN_OP_ADD : opFor(blend);
    if (op == PIXMAN_OP_DST) return;
    // Vertices left over after the last whole triangle are ignored: of 8, the first 6 count.
    const size_t count = pixels.size() - pixels.size() % 3;
    for (size_t i = 0; i < count;) {
        Draw draw;
        draw.op = op;
        // Two triangles are tried as one quad first. quadDraw() returns false before it has
        // written to draw, so the same object can go on to triangleDraws().
        if (i + 6 <= count && quadDraw(&pixels[i], texture, premultipliedColor, coverage, draw)) {
            record(std::move(draw));
            i += 6;
            continue;
        }
        triangleDraws(&pixels[i], 3, texture, premultipliedColor, coverage, draw);
        record(std::move(draw));
        // Moves on by one triangle only, so the second of a failed pair can still form a quad with
        // the one after it.
        i += 3;
    }
}

void PixmanReplay::record(Draw draw) {
    // No source means there is nothing to draw: a quad without pixels on the screen, or a triangle
    // whose texels could not be mapped.
    if (!draw.source) return;
    // The same test as in onTriangles(), so a draw prepared for a stencil also ends up in that
    // stencil.
    if (!recording_.empty() && !recording_.back().content) {
        recording_.back().stencil.push_back(std::move(draw));
        return;
    }
    Step step;
    step.draw = std::move(draw);
    steps_.push_back(std::move(step));
}

// Two triangles sharing a diagonal and making a parallelogram, with the
// texels an affine map of it and one colour: a rectangle of the screen
// (upright) or its bounding box through a transformed source that is
// transparent beyond the quad (turned).
bool PixmanReplay::quadDraw(const RasterVertex* v, const Image* texture, bool premultipliedColor, bool coverage,
                            Draw& draw) {
    // The source is multiplied by a single colour, so all six vertices must agree.
    for (int k = 1; k < 6; ++k) {
        if (!(v[k].color == v[0].color)) return false;
    }
    // Compares exactly; corners that differ even slightly are not taken as shared, and the pair is
    // drawn as triangles.
    auto same = [](const RasterVertex& a, const RasterVertex& b) {
        return a.position.x == b.position.x && a.position.y == b.position.y && a.texCoords.x == b.texCoords.x &&
               a.texCoords.y == b.texCoords.y;
    };
    // Looks for the one vertex in each triangle that has no partner in the other. For (A, B, C)
    // and (C, B, D), B and C are shared, lone1 is 0 and lone2 is 5.
    int lone1 = -1, lone2 = -1, shared = 0;
    for (int k = 0; k < 3; ++k) {
        bool found = false;
        for (int m = 3; m < 6; ++m) found = found || same(v[k], v[m]);
        if (found) ++shared;
        else lone1 = k;
    }
    for (int m = 3; m < 6; ++m) {
        bool found = false;
        for (int k = 0; k < 3; ++k) found = found || same(v[k], v[m]);
        if (!found) lone2 = m;
    }
    if (shared != 2 || lone1 < 0 || lone2 < 0) return false;
    const RasterVertex& a = v[lone1];
    const RasterVertex& d = v[lone2];
    const RasterVertex& b = v[(lone1 + 1) % 3];
    const RasterVertex& c = v[(lone1 + 2) % 3];
    // In a parallelogram both diagonals have the same middle, so the sums of opposite corners
    // agree.
    if (!near(a.position.x + d.position.x, b.position.x + c.position.x) ||
        !near(a.position.y + d.position.y, b.position.y + c.position.y)) {
        return false;
    }
    const int w = screen_.getWidth(), h = screen_.getHeight();
    const double tw = texture ? texture->getWidth() : 1, th = texture ? texture->getHeight() : 1;
    // The renderer's y grows upwards, while the rows of the image run from the top; h - y
    // converts.
    Point p[4] = {{a.position.x, h - a.position.y}, {b.position.x, h - b.position.y},
                  {c.position.x, h - c.position.y}, {d.position.x, h - d.position.y}};
    // A picture's texels; a solid quad maps onto a 1 x 1 picture of its colour.
    Point t[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    if (texture) {
        const RasterVertex* corners[4] = {&a, &b, &c, &d};
        for (int k = 0; k < 4; ++k) t[k] = {corners[k]->texCoords.x * tw, corners[k]->texCoords.y * th};
        // The texels must form a parallelogram too, or no single affine map would fit all four
        // corners. The tolerance is wider here, as it is measured in texels.
        if (!near(t[0].x + t[3].x, t[1].x + t[2].x, 1e-2) || !near(t[0].y + t[3].y, t[1].y + t[2].y, 1e-2)) {
            return false;
        }
    }
    double x0 = p[0].x, x1 = x0, y0 = p[0].y, y1 = y0, u0 = t[0].x, u1 = u0, v0 = t[0].y, v1 = v0;
    for (int k = 1; k < 4; ++k) {
        x0 = std::min(x0, p[k].x), x1 = std::max(x1, p[k].x), y0 = std::min(y0, p[k].y), y1 = std::max(y1, p[k].y);
        u0 = std::min(u0, t[k].x), u1 = std::max(u1, t[k].x), v0 = std::min(v0, t[k].y), v1 = std::max(v1, t[k].y);
    }
    bool upright = true;
    // Upright means that each corner lies exactly on the bounding box. A quarter turn passes as
    // well; its turned texels are carried by the transform.
    for (const Point& q : p) upright = upright && (q.x == x0 || q.x == x1) && (q.y == y0 || q.y == y1);
    if (!upright && draw.op == PIXMAN_OP_SRC) return false;  // would clear the box around it

    pixman_transform_t transform;
    const Point tri[3] = {p[0], p[1], p[2]}, tex[3] = {t[0], t[1], t[2]};
    if (!texelTransform(tri, tex, transform)) return false;
    // The texels the quad reads, copied from their first column and row.
    const int sx0 = texture ? std::clamp(static_cast<int>(std::floor(u0 + 1e-4)), 0, static_cast<int>(tw) - 1) : 0;
    // The 1e-4 keeps rounding noise from adding a texel: a start of 7.99999 counts as 8, and an
    // end of 12.00001 as 12. The clamps keep at least one texel and stay inside the picture.
    const int sy0 = texture ? std::clamp(static_cast<int>(std::floor(v0 + 1e-4)), 0, static_cast<int>(th) - 1) : 0;
    const int sx1 = texture ? std::clamp(static_cast<int>(std::ceil(u1 - 1e-4)), sx0 + 1, static_cast<int>(tw)) : 1;
    const int sy1 = texture ? std::clamp(static_cast<int>(std::ceil(v1 - 1e-4)), sy0 + 1, static_cast<int>(th)) : 1;
    // The copy begins at texel (sx0, sy0), so the map is moved to make that texel its origin.
    transform.matrix[0][2] -= pixman_int_to_fixed(sx0);
    transform.matrix[1][2] -= pixman_int_to_fixed(sy0);

    if (upright) {
        // Rows counted from the bottom, as the renderer covers them.
        const double bottom = h - y1, top = h - y0;
        // The direction matters when an edge falls on pixel centres. With h = 100 and a quad from
        // 10.5 to 20.5, rows 79 to 88 from the bottom are covered, which are rows 11 to 20 from
        // the top; counting from the top would give 10 to 19.
        int rowFirst, rowEnd, left, right;
        centresIn(bottom, top, h, rowFirst, rowEnd);
        centresIn(x0, x1, w, left, right);
        draw.x = left, draw.width = right - left;
        draw.y = h - rowEnd, draw.height = rowEnd - rowFirst;
    } else {
        draw.shape = Shape::Quad;
        // Rounded outwards to hold the whole turned quad; pixels of the box outside the quad read
        // transparent texels.
        draw.x = std::clamp(static_cast<int>(std::floor(x0)), 0, w);
        draw.y = std::clamp(static_cast<int>(std::floor(y0)), 0, h);
        draw.width = std::clamp(static_cast<int>(std::ceil(x1)), 0, w) - draw.x;
        draw.height = std::clamp(static_cast<int>(std::ceil(y1)), 0, h) - draw.y;
    }
    if (draw.width <= 0 || draw.height <= 0) return true;  // nothing on screen: drawn as nothing
    // A solid fill has the same colour everywhere and needs no transform. A turned solid quad goes
    // on below with its 1 x 1 picture, whose edges give it its shape.
    if (!texture && upright) {
        draw.source = sourceFor(nullptr, 0, 0, 0, 0, a.color, premultipliedColor, coverage);
        return true;
    }
    draw.source = sourceFor(texture, sx0, sy0, sx1, sy1, a.color, premultipliedColor, coverage);
    // Unscaled and unturned at a whole-texel offset: a plain copy.
    const double m00 = pixman_fixed_to_double(transform.matrix[0][0]), m11 = pixman_fixed_to_double(transform.matrix[1][1]);
    const double tx = pixman_fixed_to_double(transform.matrix[0][2]), ty = pixman_fixed_to_double(transform.matrix[1][2]);
    // offset + 0.5 is where pixel 0's centre lands. If that is clear of a texel edge, each centre
    // picks its texel without doubt: an offset of -10 lands at -9.5 and reads 10 to the left. An
    // offset of -10.5 lands on an edge and takes the transformed path.
    auto wholeOffset = [](double offset) {
        const double fraction = offset + 0.5 - std::floor(offset + 0.5);
        return fraction > 1e-3 && fraction < 1 - 1e-3;
    };
    if (upright && near(m00, 1, 1e-6) && near(m11, 1, 1e-6) && transform.matrix[0][1] == 0 &&
        transform.matrix[1][0] == 0 && wholeOffset(tx) && wholeOffset(ty)) {
        draw.sourceX = draw.x + static_cast<int>(std::floor(tx + 0.5));
        draw.sourceY = draw.y + static_cast<int>(std::floor(ty + 0.5));
        return true;
    }
    // pixman's nearest texel is the one left of (or above) a texel edge a
    // pixel centre lands on; the renderer's is the one right of it (floor).
    transform.matrix[0][2] += pixman_fixed_e;
    transform.matrix[1][2] += pixman_fixed_e;
    draw.transformed = true;
    draw.transform = transform;
    return true;
}

// A triangle through pixman's triangles, its texels through the same kind of
// transformed copy (clamped at its edges).
void PixmanReplay::triangleDraws(const RasterVertex* v, size_t count, const Image* texture, bool premultipliedColor,
                                 bool coverage, Draw& draw) {
    const int h = screen_.getHeight();
    const double tw = texture ? texture->getWidth() : 1, th = texture ? texture->getHeight() : 1;
    draw.shape = Shape::Triangles;
    // Positions are flipped to rows from the top, as in quadDraw().
    for (size_t k = 0; k + 2 < count; k += 3) {
        pixman_triangle_t triangle;
        triangle.p1 = {fixed(v[k].position.x), fixed(h - v[k].position.y)};
        triangle.p2 = {fixed(v[k + 1].position.x), fixed(h - v[k + 1].position.y)};
        triangle.p3 = {fixed(v[k + 2].position.x), fixed(h - v[k + 2].position.y)};
        draw.triangles.push_back(triangle);
    }
    // The colour of the first vertex stands for the whole triangle.
    if (!texture) {
        draw.source = sourceFor(nullptr, 0, 0, 0, 0, v[0].color, premultipliedColor, coverage);
        return;
    }
    Point p[3], t[3];
    double u0 = 1e9, u1 = -1e9, v0 = 1e9, v1 = -1e9;
    for (int k = 0; k < 3; ++k) {
        p[k] = {v[k].position.x, h - v[k].position.y};
        t[k] = {v[k].texCoords.x * tw, v[k].texCoords.y * th};
        u0 = std::min(u0, t[k].x), u1 = std::max(u1, t[k].x), v0 = std::min(v0, t[k].y), v1 = std::max(v1, t[k].y);
    }
    pixman_transform_t transform;
    // Without a usable map the source stays unset, and record() drops the draw.
    if (!texelTransform(p, t, transform)) return;
    const int sx0 = std::clamp(static_cast<int>(std::floor(u0 + 1e-4)), 0, static_cast<int>(tw) - 1);
    const int sy0 = std::clamp(static_cast<int>(std::floor(v0 + 1e-4)), 0, static_cast<int>(th) - 1);
    const int sx1 = std::clamp(static_cast<int>(std::ceil(u1 - 1e-4)), sx0 + 1, static_cast<int>(tw));
    const int sy1 = std::clamp(static_cast<int>(std::ceil(v1 - 1e-4)), sy0 + 1, static_cast<int>(th));
    transform.matrix[0][2] -= pixman_int_to_fixed(sx0);
    transform.matrix[1][2] -= pixman_int_to_fixed(sy0);
    draw.source = sourceFor(texture, sx0, sy0, sx1, sy1, v[0].color, premultipliedColor, coverage);
    draw.transformed = true;
    draw.transform = transform;
}

// A premultiplied copy of texels [x0, x1) x [y0, y1) times the colour, as
// the renderer's fragments are (with `coverage`: opaque wherever drawn, for
// stencils that mark every covered pixel); a solid colour without a texture.
pixman_image_t* PixmanReplay::sourceFor(const Image* texture, int x0, int y0, int x1, int y1, const Color4B& color,
                                        bool premultipliedColor, bool coverage) {
    uint32_t packed;
    const uint8_t rgba[4] = {color.r, color.g, color.b, color.a};
    std::memcpy(&packed, rgba, 4);
    // The texture enters the key by its address, so a picture must keep its address and its pixels
    // as long as its copies are in use here.
    const SourceKey key{texture, x0, y0, x1, y1, packed, premultipliedColor || coverage};
    auto found = sources_.find(key);
    if (found != sources_.end()) return found->second;
    // The fragment the renderer blends, then premultiplied for pixman.
    auto fragment = [&](const uint8_t* texel) {
        uint8_t f[4];
        // With a premultiplied colour the tint takes its alpha before it meets the texel.
        // Otherwise texel and tint are multiplied first and the result is scaled by its own alpha:
        // a white texel under (200, 100, 50, 128) becomes (100, 50, 25, 128).
        const uint8_t tint[4] = {premultipliedColor ? mul255(color.r, color.a) : color.r,
                                 premultipliedColor ? mul255(color.g, color.a) : color.g,
                                 premultipliedColor ? mul255(color.b, color.a) : color.b, color.a};
        for (int c = 0; c < 4; ++c) f[c] = texel ? mul255(texel[c], tint[c]) : tint[c];
        if (coverage) f[0] = f[1] = f[2] = f[3] = 255;
        else if (!premultipliedColor)
            for (int c = 0; c < 3; ++c) f[c] = mul255(f[c], f[3]);
        uint32_t out;
        std::memcpy(&out, f, 4);
        return out;
    };
    pixman_image_t* image = nullptr;
    // No texture and an empty range ask for a solid fill; a 1 x 1 range without a texture asks for
    // a picture of one texel.
    if (!texture && x1 == 0) {
        const uint32_t word = fragment(nullptr);
        uint8_t f[4];
        std::memcpy(f, &word, 4);
        // Times 257 spreads 8 bits over 16: 255 becomes 65535 and 128 becomes 32896.
        const pixman_color_t c = {static_cast<uint16_t>(f[0] * 257), static_cast<uint16_t>(f[1] * 257),
                                  static_cast<uint16_t>(f[2] * 257), static_cast<uint16_t>(f[3] * 257)};
        image = pixman_image_create_solid_fill(&c);
    } else {
        const int width = x1 - x0, height = y1 - y0;
        auto bytes = std::make_unique<uint32_t[]>(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const uint8_t* texel =
                    texture ? texture->getData() + (static_cast<size_t>(y0 + y) * texture->getWidth() + x0 + x) * 4
                            : nullptr;
                bytes[static_cast<size_t>(y) * width + x] = fragment(texel);
            }
        }
        // pixman uses this memory without copying it, so the array is kept in sourceBytes_; moving
        // the pointer there does not move the texels.
        image = pixman_image_create_bits(PIXMAN_a8b8g8r8, width, height, bytes.get(), width * 4);
        pixman_image_set_filter(image, PIXMAN_FILTER_NEAREST, nullptr, 0);
        sourceBytes_.push_back(std::move(bytes));
    }
    // The cache holds the reference that the destructor gives back; draws only borrow the image
    // and must not release it.
    sources_[key] = image;
    return image;
}

void PixmanReplay::onClipStencil(const Image* target, float threshold, bool inverted) {
    // Once a clip begins off screen, clips nested in it are counted too, whatever their target, so
    // that each onClipEnd() finds its partner.
    if (target != &screen_ || depthOffScreen_ > 0) {
        ++depthOffScreen_;
        return;
    }
    Clip clip;
    clip.threshold = threshold;
    clip.inverted = inverted;
    recording_.push_back(std::move(clip));
}

// One upright rectangle that marks all it covers is a clip region; any other
// stencil a mask.
void PixmanReplay::onClipContent() {
    // A second call for the same clip changes nothing, because its content has already begun.
    if (depthOffScreen_ > 0 || recording_.empty() || recording_.back().content) return;
    Clip& clip = recording_.back();
    clip.content = true;
    Step step;
    const bool rect = !clip.inverted && clip.marksAll && clip.stencilBatches == 1 && clip.stencil.size() == 1 &&
                      clip.stencil[0].shape == Shape::Rect;
    // A stencil without any batch also takes this path unless it is inverted, with the rectangle a
    // new Step starts with. Inverted, it becomes a mask, whose zeros are flipped to let everything
    // through.
    if (rect || (!clip.inverted && clip.stencilBatches == 0)) {
        step.kind = Kind::ClipRect;
        if (rect) {
            const Draw& d = clip.stencil[0];
            step.rect = {d.x, d.y, d.x + d.width, d.y + d.height};
        }
    } else {
        step.kind = Kind::ClipMask;
        step.stencil = std::move(clip.stencil);
        // Brought to the mask's 8 bits: 0.5 becomes 127, and the replay marks values above it,
        // from 128 on. The cap of 254 leaves 255 able to pass. From 1 on the limit is 0, since
        // such stencils are drawn fully opaque.
        step.threshold = clip.threshold >= 1 ? 0 : static_cast<uint8_t>(std::clamp(clip.threshold * 255, 0.f, 254.f));
        step.inverted = clip.inverted;
        // Counts the mask steps so far plus this one, an upper bound for how deep masks can nest
        // here. They are allocated now, up to eight, so that the replay itself allocates none.
        size_t depth = 1;
        for (const Step& s : steps_) {
            if (s.kind == Kind::ClipMask) ++depth;
        }
        while (masks_.size() < std::min<size_t>(depth, 8)) {
            masks_.push_back(pixman_image_create_bits(PIXMAN_a8, screen_.getWidth(), screen_.getHeight(), nullptr, 0));
        }
    }
    // The clip's step is queued before any draw of its content, so the replay has it in force by
    // then.
    steps_.push_back(std::move(step));
}

void PixmanReplay::onClipEnd() {
    if (depthOffScreen_ > 0) {
        --depthOffScreen_;
        return;
    }
    if (recording_.empty()) return;
    const bool hadContent = recording_.back().content;
    recording_.pop_back();
    // No step was queued for such a clip, so an end step would close the clip around it instead.
    if (!hadContent) return;  // a stencil without content drew nothing
    Step step;
    step.kind = Kind::ClipEnd;
    steps_.push_back(step);
}

// --- replay ---

void PixmanReplay::composite(const Draw& draw, pixman_image_t* target, pixman_image_t* mask) {
    if (!draw.source) return;
    if (draw.shape == Shape::Triangles) {
        // Sources are shared between draws, so transform and repeat mode are set anew for each
        // one. PAD repeats the outermost texels where a sample falls outside the copy.
        pixman_image_set_transform(draw.source, draw.transformed ? &draw.transform : nullptr);
        pixman_image_set_repeat(draw.source, PIXMAN_REPEAT_PAD);
        // The one-bit mask format gives hard edges: a pixel is either in the triangle or not.
        pixman_composite_triangles(draw.op, draw.source, target, PIXMAN_a1, 0, 0, 0, 0,
                                   static_cast<int>(draw.triangles.size()), draw.triangles.data());
        return;
    }
    if (draw.width <= 0 || draw.height <= 0) return;
    if (draw.transformed) {
        pixman_image_set_transform(draw.source, &draw.transform);
        // NONE makes texels outside the copy transparent; this cuts a turned quad out of its
        // bounding box.
        pixman_image_set_repeat(draw.source, PIXMAN_REPEAT_NONE);
        // The screen position is passed as the source position too, because the transform maps
        // screen pixels to texels. The mask is as large as the screen and is read at the same
        // place.
        pixman_image_composite32(draw.op, draw.source, mask, target, draw.x, draw.y, draw.x, draw.y, draw.x, draw.y,
                                 draw.width, draw.height);
        return;
    }
    // Clears a transform that an earlier draw with the same cached source may have left.
    pixman_image_set_transform(draw.source, nullptr);
    pixman_image_composite32(draw.op, draw.source, mask, target, draw.sourceX, draw.sourceY, draw.x, draw.y, draw.x,
                             draw.y, draw.width, draw.height);
}

// Masks are handed out like a stack; the end of the clip that took one gives it back by lowering
// masksInUse_.
pixman_image_t* PixmanReplay::takeMask() {
    if (masksInUse_ >= masks_.size()) return nullptr;
    return masks_[masksInUse_++];
}

void PixmanReplay::replay() {
    const int w = screen_.getWidth(), h = screen_.getHeight();
    // Starts from opaque black. The steps are only read, so each replay paints the same picture
    // again.
    pixman_fill(reinterpret_cast<uint32_t*>(screen_.getData()), w, 32, 0, 0, w, h, 0xff000000u);
    struct Active {
        bool rect = true;
        pixman_box32_t region{0, 0, 0, 0};  // the rectangles' intersection so far
        pixman_image_t* mask = nullptr;     // the innermost mask so far
    };
    std::vector<Active> clips;
    masksInUse_ = 0;
    // Puts the innermost region on the screen image, or none outside all clips. It has to run
    // after each change of the stack.
    auto applyRegion = [&] {
        if (clips.empty()) {
            pixman_image_set_clip_region32(screenImage_, nullptr);
            return;
        }
        pixman_region32_t region;
        const pixman_box32_t& r = clips.back().region;
        // Rectangles that do not meet leave x2 below x1: 0 to 10 with 20 to 30 gives 20 to 10. The
        // max turns that into width 0, not into a huge unsigned number.
        pixman_region32_init_rect(&region, r.x1, r.y1, static_cast<unsigned>(std::max(0, r.x2 - r.x1)),
                                  static_cast<unsigned>(std::max(0, r.y2 - r.y1)));
        pixman_image_set_clip_region32(screenImage_, &region);
        pixman_region32_fini(&region);
    };
    for (const Step& step : steps_) {
        switch (step.kind) {
            case Kind::Draw:
                composite(step.draw, screenImage_, clips.empty() ? nullptr : clips.back().mask);
                break;
            case Kind::ClipRect: {
                // A nested clip starts from its parent's region and mask, so it can narrow them
                // but not widen them.
                Active clip = clips.empty() ? Active{true, {0, 0, w, h}, nullptr} : clips.back();
                clip.region = {std::max(clip.region.x1, step.rect.x1), std::max(clip.region.y1, step.rect.y1),
                               std::min(clip.region.x2, step.rect.x2), std::min(clip.region.y2, step.rect.y2)};
                clips.push_back(clip);
                applyRegion();
                break;
            }
            case Kind::ClipMask: {
                Active clip = clips.empty() ? Active{false, {0, 0, w, h}, nullptr} : clips.back();
                pixman_image_t* outer = clip.mask;
                clip.rect = false;
                clip.mask = takeMask();
                if (clip.mask) {
                    auto* bytes = reinterpret_cast<uint8_t*>(pixman_image_get_data(clip.mask));
                    const int stride = pixman_image_get_stride(clip.mask);
                    // Masks are used again by later clips, so old marks are cleared before the
                    // stencil is added up.
                    std::memset(bytes, 0, static_cast<size_t>(stride) * h);
                    // Stencils are drawn without the screen's region, which belongs to the screen
                    // image; the region still limits the content later.
                    for (const Draw& draw : step.stencil) composite(draw, clip.mask, nullptr);
                    const uint8_t flip = step.inverted ? 255 : 0;
                    const auto* outerBytes = outer ? reinterpret_cast<const uint8_t*>(pixman_image_get_data(outer)) : nullptr;
                    for (size_t i = 0, n = static_cast<size_t>(stride) * h; i < n; ++i) {
                        // Makes each byte 0 or 255, which lets the AND below intersect it with the
                        // outer mask. With a limit of 127, a sum of 200 gives 255, or 0 when
                        // inverted.
                        uint8_t marked = (bytes[i] > step.threshold ? 255 : 0) ^ flip;
                        if (outerBytes) marked &= outerBytes[i];
                        bytes[i] = marked;
                    }
                }
                clips.push_back(clip);
                applyRegion();
                break;
            }
            case Kind::ClipEnd:
                if (!clips.empty()) {
                    // Gives the mask back only if this clip took it. A rectangle inside a masked
                    // clip carries its parent's mask, so the pointers are equal and the parent
                    // goes on using it.
                    if (clips.back().mask && (clips.size() < 2 || clips[clips.size() - 2].mask != clips.back().mask)) {
                        --masksInUse_;
                    }
                    clips.pop_back();
                    applyRegion();
                }
                break;
        }
    }
    // The screen image is left without a clip, so the next use of it is not limited by this
    // replay.
    pixman_image_set_clip_region32(screenImage_, nullptr);
}
