// Pictures of the bitmap import made from their file's name alone (no file
// is read): a few black dots on white, the same for the same name in any
// folder and in any case.
#pragma once

#include <cctype>
#include <cstdint>
#include <string>

#include "app/picconvert.h"
#include "platform/paths.h"

namespace testpictures {

class NamedPictures : public kv::PictureImportView {
public:
    kv::PixelPicture LoadPicture(const std::string& path) override {
        std::string stem = kv::BaseName(path);
        stem = stem.substr(0, stem.find('.'));
        for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        uint32_t h = 2166136261u;
        for (unsigned char c : stem) h = (h ^ c) * 16777619u;
        // The top-left pixel is the background.
        kv::PixelPicture p(6, 4, 0xFFFFFF);
        for (int i = 0; i < 3; ++i, h /= 20) p.PSet(static_cast<int32_t>(1 + h % 5), static_cast<int32_t>((h / 5) % 4), 0);
        p.PSet(5, 3, 0);
        return p;
    }
};

}  // namespace testpictures
