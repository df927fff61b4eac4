// The main window printing to a PDF file (KIVAR_PRINT_PDF names it): the
// shown signs chosen through the shown-signs dialog, and the dots
// kivar-probe page draws for a page of the project file, each stored page
// drawn once.
#pragma once

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "data/fieldtext.h"
#include "data/records.h"
#include "data/signdata.h"
#include "data/signtable.h"
#include "gui/head_fixture.h"
#include "gui/pdf_pictures.h"
#include "ui/frmSignSel.h"

class PdfPrintGui : public HeadGui {
protected:
    void SetUp() override {
        HeadGui::SetUp();
        pdf = dir.file("out.pdf");
        qputenv("KIVAR_PRINT_PDF", QByteArray::fromStdString(pdf));
    }
    void TearDown() override {
        qunsetenv("KIVAR_PRINT_PDF");
        HeadGui::TearDown();
    }
    // The Signs command with exactly the signs at these addresses ticked,
    // then OK.
    void ShowSigns(const std::vector<int16_t>& shown) {
        WhenShown<frmSignSel> dialog([&shown](frmSignSel& d) {
            for (auto& [i, box] : d.Sign_cbx)
                if (i > 0) SetChecked(box, std::count(shown.begin(), shown.end(), box->property("Tag").toInt()) > 0);
            QTest::mouseClick(d.Ok_cmd, Qt::LeftButton);
        });
        head->MenuItem("Signs_e")->trigger();
        ASSERT_TRUE(dialog.seen);
        QApplication::processEvents();
        for (int16_t a = kv::kFirstSignAddress; a <= kv::kLastSignAddress; ++a)
            if (!kv::SignInfoOf(a).Model.empty())
                ASSERT_EQ(kv::SignInfoOf(a).Shown != 0, std::count(shown.begin(), shown.end(), a) > 0) << a;
    }
    // The dots kivar-probe page draws for a page of `project`; pages stored
    // alike are drawn once.
    pdfpictures::Dots Probe(int number, int16_t address, int page, bool extra) {
        const kv::DestRecord& r =
            extra ? kv::ExtraAt(static_cast<int16_t>(number)) : kv::DestAt(static_cast<int16_t>(number));
        const std::string key =
            std::to_string(address) + "/" + std::to_string(page) + "/" + std::to_string(extra) + "/" +
            (extra ? r.Text + "/" + r.SignData
                   : kv::GetSignText(r.Text, address) + "/" + kv::GetSignSection(r.SignData, address));
        auto it = probed.find(key);
        if (it == probed.end())
            it = probed.emplace(key, pdfpictures::ProbeDots(dir.path(), project, number, address, page, extra)).first;
        return it->second;
    }

    // The dots a sign's picture spans, as kivar-probe draws them (from
    // destination 1's first page).
    void Extent(int16_t address, int& columns, int& rows) {
        const pdfpictures::Dots d = Probe(1, address, 1, false);
        rows = static_cast<int>(d.size());
        columns = d.empty() ? 0 : static_cast<int>(d[0].size());
    }
    double Width(int16_t address, int zoom) {
        int columns = 0, rows = 0;
        Extent(address, columns, rows);
        return pdfpictures::Size(columns, zoom);
    }
    double Height(int16_t address, int zoom) {
        int columns = 0, rows = 0;
        Extent(address, columns, rows);
        return pdfpictures::Size(rows, zoom);
    }

    // A picture found on the PDF: its page, its sign and its corner.
    struct Found {
        int page;
        int16_t address;
        pdfpictures::Corner at;
    };
    // An entry (its number, and whether it is an extra text) and its pictures
    // by sign and page.
    using EntryKey = std::pair<int, bool>;
    using EntryPictures = std::map<std::pair<int16_t, int>, Found>;

    // Every picture of the printout `file` at print zoom, found by the frame
    // of its sign's size, matched in print order (page by page, top to
    // bottom) to the pages of the project's entries sign by sign: every
    // page of the destinations, then those of the extra texts on
    // `extraSign`; each picture once, holding the dots kivar-probe page
    // draws for its page. No dark pixel outside the printable area.
    // `rendered` takes the pages; `entries` the entries in print order. Empty
    // when a sign's pictures are not as many as its pages.
    std::map<EntryKey, EntryPictures> ExpectPicturesAsProbed(const std::string& file, const std::vector<int16_t>& signs,
                                                            int16_t extraSign, std::map<int, pdfpictures::Page>& rendered,
                                                            std::vector<EntryKey>& entries) {
        using namespace pdfpictures;
        std::map<EntryKey, EntryPictures> ofEntry;
        const int pages = PdfPages(file);
        EXPECT_GE(pages, 1);
        std::map<int16_t, std::vector<Found>> bySign;
        for (int pg = 1; pg <= pages; ++pg) {
            Page g = Render(file, pg, dir.file("layout"));
            EXPECT_GT(g.w, 0);
            EXPECT_EQ(g.DarkOutsidePrintable(), 0) << "page " << pg;
            for (int16_t a : signs)
                for (const Corner& c : Frames(g, Width(a, 3), Height(a, 3))) bySign[a].push_back({pg, a, c});
            rendered[pg] = std::move(g);
        }
        struct Picture {
            int number;
            bool extra;
            int page;
        };
        std::map<int16_t, std::vector<Picture>> expected;
        for (int n = 1; n < kv::kDestCount; ++n) {
            const std::string& text = kv::DestAt(static_cast<int16_t>(n)).Text;
            if (text.empty()) continue;
            entries.emplace_back(n, false);
            for (int16_t a : signs)
                for (int p = 1; p <= kv::CountHashMarks(kv::GetSignText(text, a)); ++p) expected[a].push_back({n, false, p});
        }
        for (int n = 1; n < kv::kExtraCount; ++n) {
            const std::string& text = kv::ExtraAt(static_cast<int16_t>(n)).Text;
            if (text.empty()) continue;
            entries.emplace_back(n, true);
            for (int p = 1; p <= kv::CountHashMarks(text); ++p) expected[extraSign].push_back({n, true, p});
        }
        bool counted = true;
        for (int16_t a : signs) {
            std::vector<Found>& found = bySign[a];
            std::sort(found.begin(), found.end(), [](const Found& l, const Found& r) {
                return l.page != r.page ? l.page < r.page : l.at.y < r.at.y;
            });
            EXPECT_EQ(found.size(), expected[a].size()) << "pictures of sign " << a;
            if (found.size() != expected[a].size()) {
                counted = false;
                continue;
            }
            int columns = 0, rows = 0;
            Extent(a, columns, rows);
            for (size_t i = 0; i < found.size(); ++i) {
                const Picture& p = expected[a][i];
                const Found& f = found[i];
                SCOPED_TRACE(testing::Message() << (p.extra ? "extra text " : "destination ") << p.number << ", sign "
                                                << a << ", page " << p.page);
                EXPECT_EQ(Show(PrintedDots(rendered[f.page], f.at.x, f.at.y, columns, rows, 3)),
                          Show(Probe(p.number, a, p.page, p.extra)));
                ofEntry[{p.number, p.extra}][{a, p.page}] = f;
            }
        }
        return counted ? ofEntry : std::map<EntryKey, EntryPictures>{};
    }

    std::string pdf, project;
    std::map<std::string, pdfpictures::Dots> probed;
};
