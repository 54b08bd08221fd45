// loomtrail_sheets: makes the game's sprite sheets and loose images from the
// frame catalogue and its SVG sources.
//
//   loomtrail_sheets --root DIR --out DIR [--contact DIR] --sheet NAME ... --image NAME ...
// --root holds catalogue.txt, defs.svgf and the sources; --out receives
// "<name>.png" and "<name>.ani"; --contact receives a contact sheet per sheet.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "ContactSheet.h"
#include "SheetBuilder.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: loomtrail_sheets --root DIR --out DIR [--contact DIR] "
                 "[--sheet NAME]... [--image NAME]...\n");
    return 2;
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "loomtrail_sheets: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string root, out, contact;
    std::vector<std::string> sheetNames, imageNames;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return Usage();
        std::string v = argv[++i];
        if (a == "--root") root = v;
        else if (a == "--out") out = v;
        else if (a == "--contact") contact = v;
        else if (a == "--sheet") sheetNames.push_back(v);
        else if (a == "--image") imageNames.push_back(v);
        else return Usage();
    }
    if (out.empty()) return Usage();
    std::string error;
    if (root.empty() || (sheetNames.empty() && imageNames.empty())) return Usage();
    sheets::Catalogue catalogue;
    if (!sheets::LoadCatalogue(root + "/catalogue.txt", &catalogue, &error)) return Fail(error);
    sheets::Template tmpl(root);
    for (const std::string& name : sheetNames) {
        const sheets::CatalogueSheet* sheet = catalogue.FindSheet(name);
        if (!sheet) return Fail("no sheet " + name + " in the catalogue");
        sheets::Raster page;
        std::vector<sheets::AniFrame> table;
        if (!sheets::BuildSheet(tmpl, *sheet, out, &page, &table, &error)) return Fail(error);
        if (!contact.empty() && !sheets::WriteContactSheet(name, page, table, contact + "/" + name + ".png"))
            return Fail("cannot write the contact sheet of " + name);
    }
    for (const std::string& name : imageNames) {
        const sheets::CatalogueImage* image = nullptr;
        for (const sheets::CatalogueImage& img : catalogue.images)
            if (img.name == name) image = &img;
        if (!image) return Fail("no image " + name + " in the catalogue");
        if (!sheets::BuildImage(tmpl, *image, out, &error)) return Fail(error);
    }
    return 0;
}
