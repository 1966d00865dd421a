/*
 * Builds layouts from XML text on a 300 x 100 parent and compares the geometry the controls end up
 * with. The fixture offers five controls by name; BuildPanelLayout places those the XML mentions
 * and reports the containers it had to create. Aligned controls each take a strip from the space
 * their predecessors left, so the order of the elements decides the result.
 */
#include "GUI/Controls/PanelLayout.h"

#include "Classes/Object/Exceptions.h"
#include "GUI/GUITestSupport.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class PanelLayoutTest : public testing::Test {
protected:
    QWidget fParent;
    QLabel* fTitle = new QLabel(QStringLiteral("Title"));
    QWidget* fStart = new QWidget;
    QWidget* fStop = new QWidget;
    QWidget* fMeter = new QWidget;
    QWidget* fWave = new QWidget;
    QHash<QString, QWidget*> fNamed{{QStringLiteral("Title"), fTitle},
                                    {QStringLiteral("StartButton"), fStart},
                                    {QStringLiteral("StopButton"), fStop},
                                    {QStringLiteral("Peakmeter"), fMeter},
                                    {QStringLiteral("Waveform"), fWave}};

    void SetUp() override { fParent.resize(300, 100); }
    // A control that a layout placed has a parent that deletes it. The ones a test did not mention
    // have no owner and are deleted here.
    void TearDown() override {
        for (QWidget* control : fNamed)
            if (!control->parentWidget())
                delete control;
    }
    // Parses the text and lays out the children of its root element, so the name of the root plays
    // no part.
    void Build(const char* iXML, std::vector<QWidget*>* oCreated = nullptr) {
        const auto document = CreateXMLDocFromXML(QString::fromUtf8(iXML));
        BuildPanelLayout(&fParent, fNamed, document->GetDocumentElement()->GetChildNodes(), oCreated);
    }
};

TEST_F(PanelLayoutTest, ControlsDockInDocumentOrderAndFollowTheParent) {
    std::vector<QWidget*> created;
    Build("<Layout>"
          "<Object Name=\"Title\" Height=\"20\" Align=\"Top\" Margin=\"2\" MarginBottom=\"0\"/>"
          "<Container Height=\"30\" Align=\"Bottom\">"
          "  <Object Name=\"StartButton\" Width=\"50\" Align=\"Left\"/>"
          "  <Object Name=\"StopButton\" Width=\"40\" Align=\"Left\"/>"
          "</Container>"
          "<Object Name=\"Peakmeter\" Width=\"10\" Align=\"Right\"/>"
          "<Object Name=\"Missing\" Align=\"Client\"/>"
          "<Object Name=\"Waveform\" Align=\"Fill\"/>"
          "<Comment/>"
          "</Layout>",
          &created);
    // Just the container is new. The name Missing matches no control, so it is skipped and takes
    // no space from Waveform.
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]->parentWidget(), &fParent);
    // The margin of 2 leaves 300 - 2 - 2 = 296 pixels of width. With no bottom margin the title
    // uses up 2 + 20 = 22 rows.
    EXPECT_EQ(fTitle->geometry(), QRect(2, 2, 296, 20));
    EXPECT_EQ(created[0]->geometry(), QRect(0, 70, 300, 30));
    // Positions inside the container count from its own corner, not from the parent's.
    EXPECT_EQ(fStart->geometry(), QRect(0, 0, 50, 30));
    EXPECT_EQ(fStop->geometry(), QRect(50, 0, 40, 30));
    // Between the title's 22 rows and the container at 70 remain 48 rows.
    EXPECT_EQ(fMeter->geometry(), QRect(290, 22, 10, 48));
    EXPECT_EQ(fWave->geometry(), QRect(0, 22, 290, 48));

    // Qt holds back the resize event of a hidden widget until it is shown, so the parent has to be
    // visible for the layout to follow at once.
    fParent.show();
    fParent.resize(400, 120);
    EXPECT_EQ(fWave->geometry(), QRect(0, 22, 390, 68));
    EXPECT_EQ(fMeter->geometry(), QRect(390, 22, 10, 68));
}

TEST_F(PanelLayoutTest, BoundsWithoutAlignmentAndBadValues) {
    // Gives the button known bounds, so that those the layout leaves alone can be told apart.
    fStart->setGeometry(5, 6, 70, 80);
    Build("<Layout><Object Name=\"StartButton\" Left=\"10\" Width=\"x\"/><Object Name=\"Title\" "
          "Top=\"40\"/></Layout>");
    EXPECT_EQ(fStart->geometry(), QRect(10, 6, 70, 80)) << "a bound that is not a number stays";
    EXPECT_EQ(fTitle->size(), fTitle->sizeHint()) << "a label without a size sizes itself";
    EXPECT_EQ(fTitle->y(), 40);

    EXPECT_THROW(Build("<Layout><Object Name=\"StopButton\" Left=\"7\"/>"
                       "<Object Name=\"Peakmeter\" MarginLeft=\"-1\"/></Layout>"),
                 ERangeError);
    EXPECT_EQ(fStop->x(), 7) << "the controls before the bad margin stay placed";
}

} // namespace
