#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Byte-exact sound files for tests: silent, only their headers matter.
namespace sound_fixtures {

inline void put32le(std::vector<unsigned char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

inline void put16le(std::vector<unsigned char>& out, uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

inline void putTag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// PCM 16-bit mono at `rate` Hz lasting `seconds`, with a LIST chunk before
// the data so that chunk walking is exercised.
inline std::vector<unsigned char> wav(double seconds, uint32_t rate = 22050) {
    uint32_t dataBytes = static_cast<uint32_t>(seconds * rate) * 2;
    std::vector<unsigned char> out;
    putTag(out, "RIFF");
    put32le(out, 4 + 24 + 12 + 8 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32le(out, 16);
    put16le(out, 1);         // PCM
    put16le(out, 1);         // mono
    put32le(out, rate);
    put32le(out, rate * 2);  // byte rate
    put16le(out, 2);
    put16le(out, 16);
    putTag(out, "LIST");
    put32le(out, 3);         // odd size: padded to 4
    out.insert(out.end(), {'a', 'b', 'c', 0});
    putTag(out, "data");
    put32le(out, dataBytes);
    out.insert(out.end(), dataBytes, 0);
    return out;
}

// MPEG-1 layer III, 128 kbit/s, 44.1 kHz, stereo: 417-byte frames of
// 1152 samples. With xing, the first frame carries an Info header counting
// `frames` frames; with a delay of 0 or more, LAME's extension after it
// gives that delay and the padding.
inline std::vector<unsigned char> mp3(int frames, bool xing = false, bool id3 = false, int delay = -1,
                                      int padding = 0) {
    std::vector<unsigned char> out;
    if (id3) {
        out.insert(out.end(), {'I', 'D', '3', 3, 0, 0, 0, 0, 1, 0});  // 128-byte tag body
        out.insert(out.end(), 128, 0);
    }
    for (int i = 0; i < frames; ++i) {
        std::vector<unsigned char> frame(417, 0);
        frame[0] = 0xFF;
        frame[1] = 0xFB;
        frame[2] = 0x90;
        frame[3] = 0x00;
        if (xing && i == 0) {
            const char* info = "Info";
            for (int k = 0; k < 4; ++k) frame[36 + k] = static_cast<unsigned char>(info[k]);
            frame[43] = 1;  // flags: frame count present
            frame[44] = static_cast<unsigned char>(frames >> 24);
            frame[45] = static_cast<unsigned char>(frames >> 16);
            frame[46] = static_cast<unsigned char>(frames >> 8);
            frame[47] = static_cast<unsigned char>(frames);
            if (delay >= 0) {
                const char* encoder = "LAME3.100";
                for (int k = 0; k < 9; ++k) frame[48 + k] = static_cast<unsigned char>(encoder[k]);
                frame[69] = static_cast<unsigned char>(delay >> 4);
                frame[70] = static_cast<unsigned char>(((delay & 0x0F) << 4) | (padding >> 8));
                frame[71] = static_cast<unsigned char>(padding);
            }
        }
        out.insert(out.end(), frame.begin(), frame.end());
    }
    return out;
}

}  // namespace sound_fixtures
