/*
 * Reads the recording renderer's last frame and reduces it to what tests assert on. LastFrameDraws
 * is the source for the functions that take no draw list; the SheetDraws overloads end in one
 * filter that turns tagged quads into SheetDraw values, and DigitsIn builds on it to read numbers
 * back as text. Nothing is cached, so a result reflects the last frame at the time of the call.
 */
#include "support/Draws.h"

#include <algorithm>
#include <cstdio>

#include "graphics/Graphics.h"

const std::vector<engine::DrawRecord>& LastFrameDraws() {
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<engine::DrawRecord> none;
    const engine::RecordingRenderer* r = engine::RecordingRenderer::Current();
    return r ? r->LastFrame() : none;
}

bool Drew(const std::string& texture) {
    for (const engine::DrawRecord& d : LastFrameDraws())
        if (d.kind == engine::DrawRecord::kQuad && d.texture == texture) return true;
    return false;
}

std::vector<SheetDraw> SheetDraws(const std::vector<engine::DrawRecord>& draws) { return SheetDraws(draws, -1, -1); }

std::vector<SheetDraw> SheetDraws(const std::vector<engine::DrawRecord>& draws, int sheet, int frame) {
    std::vector<SheetDraw> out;
    for (const engine::DrawRecord& d : draws) {
        if (d.kind != engine::DrawRecord::kQuad || d.sheet < 0) continue;
        // A negative sheet or frame matches any, so (-1, -1) keeps each tagged quad.
        if ((sheet >= 0 && d.sheet != sheet) || (frame >= 0 && d.frame != frame)) continue;
        float cx = 0, cy = 0;
        for (const engine::Vec2& c : d.corners) {
            // The mean of the corners is the centre even for a rotated quad: x of 10, 34, 34, 10
            // gives 22.
            cx += c.x / 4;
            cy += c.y / 4;
        }
        // The width is a signed difference, negative when corner 1 lies left of corner 0.
        out.push_back(SheetDraw{d.sheet, d.frame, cx, cy, d.corners[1].x - d.corners[0].x, d.depth, d.tint, d.opacity,
                                d.flipX, d.flipY, d.texture});
    }
    return out;
}

std::vector<SheetDraw> SheetDraws(int sheet, int frame) { return SheetDraws(LastFrameDraws(), sheet, frame); }

// Matches exactly: unlike in SheetDraws, -1 is no wildcard here.
std::vector<engine::DrawRecord> RecordsOf(const std::vector<engine::DrawRecord>& draws, int sheet, int frame) {
    std::vector<engine::DrawRecord> out;
    for (const engine::DrawRecord& d : draws)
        if (d.kind == engine::DrawRecord::kQuad && d.sheet == sheet && d.frame == frame) out.push_back(d);
    return out;
}

std::string DigitsIn(int set, float left, float top, float right, float bottom) {
    const ImageNumberSet& n = g_Grp->numberSets[set];
    std::vector<SheetDraw> digits;
    for (const SheetDraw& d : SheetDraws(n.sheet))
        if (d.frame >= n.zeroFrame && d.frame < n.zeroFrame + 10 && d.cx >= left && d.cx <= right && d.cy >= top &&
            d.cy <= bottom)
            digits.push_back(d);
    // Draw order need not be reading order, so the centres decide.
    std::sort(digits.begin(), digits.end(), [](const SheetDraw& a, const SheetDraw& b) { return a.cx < b.cx; });
    std::string out;
    // With zeroFrame 20, frame 23 becomes '3'.
    for (const SheetDraw& d : digits) out += static_cast<char>('0' + d.frame - n.zeroFrame);
    return out;
}

std::vector<std::string> DescribeLastFrame() {
    std::vector<std::string> out;
    for (const engine::DrawRecord& d : LastFrameDraws()) {
        char line[512];
        // Output past 511 characters is cut, not written beyond the buffer.
        std::snprintf(
            line, sizeof line,
            "%d %s tag %d:%d src %.0f,%.0f,%.0f,%.0f at %.1f,%.1f %.1f,%.1f %.1f,%.1f %.1f,%.1f "
            "tint %d,%d,%d,%d op %d rgba %.3f,%.3f,%.3f,%.3f %s [%s] clip %d:%d,%d,%d,%d depth %.1f flip %d%d",
            static_cast<int>(d.kind), d.texture.c_str(), d.sheet, d.frame, d.source.x, d.source.y, d.source.w,
            d.source.h, d.corners[0].x, d.corners[0].y, d.corners[1].x, d.corners[1].y, d.corners[2].x, d.corners[2].y,
            d.corners[3].x, d.corners[3].y, d.tint.r, d.tint.g, d.tint.b, d.tint.a, d.opacity, d.rgba[0], d.rgba[1],
            d.rgba[2], d.rgba[3], d.program.c_str(), d.uniforms.c_str(), d.scissor ? 1 : 0, d.scissorRect[0],
            d.scissorRect[1], d.scissorRect[2], d.scissorRect[3], d.depth, d.flipX ? 1 : 0, d.flipY ? 1 : 0);
        out.push_back(line);
    }
    return out;
}
