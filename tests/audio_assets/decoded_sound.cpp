/*
 * Pulls an Ogg Vorbis stream through libvorbisfile block by block into one float vector per
 * channel, and reports success only when the frames gathered match the total read up front.
 */
#include "decoded_sound.h"

#include <vorbis/vorbisfile.h>

DecodedSound DecodeOgg(const std::string& path) {
    DecodedSound sound;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return sound;
    const vorbis_info* info = ov_info(&file, -1);
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    sound.rate = info->rate;
    sound.channels.assign(size_t(info->channels), {});
    bool failed = false;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long got = ov_read_float(&file, &pcm, 4096, &section);
        if (got == 0) break;
        // Chained streams may change channel count midway; pcm is indexed by the first count
        // below.
        if (got < 0 || ov_info(&file, section)->channels != info->channels) {
            failed = true;
            break;
        }
        for (size_t c = 0; c < sound.channels.size(); ++c)
            sound.channels[c].insert(sound.channels[c].end(), pcm[c], pcm[c] + got);
    }
    ov_clear(&file);
    sound.ok = !failed && total >= 0 && ogg_int64_t(sound.Frames()) == total;
    return sound;
}
