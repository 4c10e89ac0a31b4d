// A frame kept as the count read it: its picture is, pixel for pixel, the one the window draws of
// that frame, and stays so after the engine has read on; its frame store comes back as the engine
// left it; its read-outs are those the window showed.
#include <QApplication>
#include <cmath>

#include "tests/support/touching_session.h"
#include "tests/support/window_fixture.h"
#include "ui/picture/engine_picture.h"
#include "ui/picture/kept_frame.h"

namespace velkor::test {
namespace {

class KeptFrameTest : public WindowTest {
protected:
    void SetUp() override {
        makeWindow(300);
        ASSERT_TRUE(open(writeTouchingSession(dir, "touching", 11)));
        // The whole count's end redraws the window: over before a picture is compared, however
        // busy the machine.
        ASSERT_TRUE(waitForWholeCount());
        QApplication::processEvents();
    }
    // Steps forward to the next frame in which objects were both counted and rejected.
    void forwardToFrameWithRejections() {
        const ReplayEngine& engine = window->engine();
        for (int step = 0; step < 50; ++step) {
            window->FarwardbtnClick();
            QApplication::processEvents();
            int counted = 0, rejected = 0;
            for (const EndedObject& e : engine.frameEndings())
                ++(e.ending.verdict == EndingVerdict::counted ? counted : rejected);
            if (counted > 0 && rejected > 0) return;
        }
        FAIL() << "no frame with counted and rejected objects";
    }
    QImage keptPicture(const KeptFrame& kept) const {
        const FramePicture::MarksSource marks =
            marksSource(window->engine(), 0, EndingVerdict::counted);
        const KeptFrameLook look{window->PaintBox1->palette().color(QPalette::Button).rgb(), true};
        return keptFramePicture(kept, marks.counterNames, window->PaintBox1->height(), look);
    }
};

TEST_F(KeptFrameTest, PictureIsTheWindowsPictureOfTheFrame) {
    forwardToFrameWithRejections();
    const KeptFrame kept = keepFrame(window->engine());
    ASSERT_EQ(kept.columns, 300);
    ASSERT_FALSE(kept.endings.empty());
    const QImage shown = window->PaintBox1->image().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = keptPicture(kept);
    ASSERT_EQ(drawn.size(), shown.size());
    EXPECT_TRUE(drawn == shown);
}

// Every frame from the first to the last, so that labels pushed off a divider between channels and
// the first frame's marks are among those compared.
TEST_F(KeptFrameTest, EveryFramesPictureIsTheWindowsPicture) {
    const ReplayEngine& engine = window->engine();
    ASSERT_EQ(engine.lastFrameRead(), 1);
    int framesWithMarks = 0;
    for (;;) {
        const KeptFrame kept = keepFrame(engine);
        const QImage shown = window->PaintBox1->image().convertToFormat(QImage::Format_RGB32);
        ASSERT_TRUE(keptPicture(kept) == shown) << "frame " << kept.frame;
        if (!kept.endings.empty()) ++framesWithMarks;
        const int32_t frame = engine.lastFrameRead();
        window->FarwardbtnClick();
        QApplication::processEvents();
        if (engine.lastFrameRead() == frame) break;
    }
    EXPECT_GT(engine.lastFrameRead(), 200);
    EXPECT_GT(framesWithMarks, 50);
}

TEST_F(KeptFrameTest, KeepsItsPictureAndReadOutsAfterTheEngineReadsOn) {
    forwardToFrameWithRejections();
    const ReplayEngine& engine = window->engine();
    const KeptFrame kept = keepFrame(engine);
    const QImage shown = window->PaintBox1->image().convertToFormat(QImage::Format_RGB32);
    const ReadOuts readOuts = engine.readOuts();
    const int32_t frame = engine.lastFrameRead();
    window->FarwardbtnClick();
    window->FarwardbtnClick();
    QApplication::processEvents();
    ASSERT_EQ(engine.lastFrameRead(), frame + 2);

    EXPECT_TRUE(keptPicture(kept) == shown);
    EXPECT_EQ(kept.frame, frame);
    EXPECT_EQ(kept.firstLine, (frame - 1) * 300 + 1);
    EXPECT_EQ(kept.counters, readOuts.counters);
    EXPECT_EQ(kept.totalText, readOuts.totalText);
    EXPECT_EQ(kept.timeText, readOuts.timeText);
    // The time of the frame's first line: its time of day is where the chart's bar stood (a line
    // is a hundred-millionth of a day, so the margin tells one line from the next).
    EXPECT_NEAR(kept.time - std::floor(kept.time), readOuts.markerX, 1e-10);
    EXPECT_EQ(kept.channelCount, 3);
}

TEST_F(KeptFrameTest, FrameStoreComesBackAsTheEngineLeftIt) {
    forwardToFrameWithRejections();
    const ReplayEngine& engine = window->engine();
    const KeptFrame kept = keepFrame(engine);
    const auto store = std::make_unique<FrameStore>();
    restoreFrameStore(kept, *store);
    for (int32_t col = 0; col < kept.columns; ++col) {
        const FrameStoreColumn& from = engine.frameStore()[size_t(col)];
        const FrameStoreColumn& back = (*store)[size_t(col)];
        ASSERT_EQ(back[0].left, from[0].left) << col;
        for (int k = 1; k <= from[0].left; ++k) {
            EXPECT_EQ(back[size_t(k)].left, from[size_t(k)].left) << col << " " << k;
            EXPECT_EQ(back[size_t(k)].right, from[size_t(k)].right) << col << " " << k;
        }
    }
    const std::unique_ptr<FrameEndings> endings = endingsOf(kept);
    EXPECT_EQ(endings->size(), engine.frameEndings().size());
    EXPECT_EQ(endings->tally(), engine.frameEndings().tally());
}

// Endings restored into a list that held another frame's are the kept frame's alone.
TEST_F(KeptFrameTest, EndingsRestoredOverAnotherFramesAreTheKeptOnes) {
    forwardToFrameWithRejections();
    const KeptFrame kept = keepFrame(window->engine());
    forwardToFrameWithRejections();
    FrameEndings endings;
    endings.allocate();
    for (const EndedObject& e : window->engine().frameEndings()) endings.add(e);
    ASSERT_GT(endings.size(), 0);
    restoreEndings(kept, endings);
    ASSERT_EQ(size_t(endings.size()), kept.endings.size());
    EXPECT_EQ(endings.total(), endings.size());
    EXPECT_EQ(endings.tally(), endingsOf(kept)->tally());
    size_t k = 0;
    for (const EndedObject& e : endings) {
        EXPECT_EQ(e.line, kept.endings[k].line) << k;
        EXPECT_EQ(e.column, kept.endings[k].column) << k;
        ++k;
    }
}

TEST(KeptFramePicture, OfNoFrameIsWhite) {
    const QImage picture = keptFramePicture(KeptFrame{}, {}, 30);
    ASSERT_EQ(picture.size(), QSize(1, 30));
    for (int y = 0; y < 30; ++y) EXPECT_EQ(picture.pixel(0, y), pictureBackground);
}

}  // namespace
}  // namespace velkor::test
