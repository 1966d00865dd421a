/*
 * Covers the pages of the playlist item editor: how they are ordered, how they take and release an
 * item, and which fields each one loads and saves. Most cases create a page without a host, load
 * one item, act on the controls and compare the item before and after SaveItem. Some controls
 * write to the item at once and others wait for saving, and the cases pin down which is which.
 * Values shown in rounded form must survive a save unless the user really changed them. The pages
 * also depend on each other, since saving the general page clears the attributes that the
 * attributes page then writes.
 */
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/InlineDataInterface.h"
#include "Classes/Object/Factory.h"
#include "GUI/Controls/UpDownButtons.h"
#include "GUI/Editors/AttributesEditPlaylistItemPageForm.h"
#include "GUI/Editors/BaseEditPlaylistItemPageForm.h"
#include "GUI/Editors/ContainerEditPlaylistItemPageForm.h"
#include "GUI/Editors/EditAttributesForm.h"
#include "GUI/Editors/FileEditPlaylistItemPageForm.h"
#include "GUI/Editors/GeneralEditPlaylistItemPageForm.h"
#include "GUI/Editors/PlaybackEditPlaylistItemPageForm.h"
#include "GUI/Editors/StreamEditPlaylistItemPageForm.h"
#include "GUI/GUITestSupport.h"
#include "Playlist/Items/CommandPlaylistItem.h"
#include "Playlist/Items/ContainerPlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Items/RegionContainerPlaylistItem.h"
#include "Playlist/Items/StreamPlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

using O = TPlaylistItemOption;

// What the recording pages were asked to do, in order.
QStringList gCalls;

// Pages that record what the host did with them.
class TRecordingPage : public TBaseEditPlaylistItemPageForm {
public:
    using TBaseEditPlaylistItemPageForm::TBaseEditPlaylistItemPageForm;
    bool SupportsItem(const IPlaylistItemPtr& iItem, const ISerializablePtr&) override {
        return iItem->GetTitle() != QLatin1String("rejected");
    }

protected:
    // The two hooks note only their own calls, so the order in gCalls is the order in which the
    // base class called them.
    void DoLoadItem() override { gCalls << QStringLiteral("load"); }
    void DoReleaseItem() override { gCalls << QStringLiteral("release"); }
};

// The recording base declares no form class of its own, so this macro names the real page base as
// parent. Pages A and B share priority 5 to show how a tie is resolved.
class TPageA : public TRecordingPage {
    ONDALIS_FORM(TPageA, TBaseEditPlaylistItemPageForm, ClassIDAttribute("A"), ClassPriorityAttribute(5))
public:
    using TRecordingPage::TRecordingPage;
};
class TPageB : public TRecordingPage {
    ONDALIS_FORM(TPageB, TBaseEditPlaylistItemPageForm, ClassIDAttribute("B"), ClassPriorityAttribute(5))
public:
    using TRecordingPage::TRecordingPage;
};
// The lower priority has to bring this page to the front although it is registered last.
class TPageC : public TRecordingPage {
    ONDALIS_FORM(TPageC, TBaseEditPlaylistItemPageForm, ClassIDAttribute("C"), ClassPriorityAttribute(1))
public:
    using TRecordingPage::TRecordingPage;
};

class EditPlaylistItemPagesTest : public testing::Test {
protected:
    void SetUp() override {
        fInstance = MakeTestInstance();
        // The call list is global and would otherwise carry entries over from the test before.
        gCalls.clear();
    }
    void TearDown() override { ReleaseInstance(fInstance); }
    template <class T>
    std::unique_ptr<T> Page() {
        // The page gets no parent, so the unique pointer is its only owner.
        return std::unique_ptr<T>(CreateInstanceForm<T>(nullptr, fInstance));
    }
    template <class T>
    static void Load(T& iPage, const IPlaylistItemPtr& iItem) {
        // The same item is passed twice and the other two arguments are null, so a test can read
        // the page's changes straight from the item it created.
        iPage.LoadItem(iItem, nullptr, iItem, nullptr);
    }
    std::shared_ptr<TFilePlaylistItem> File(const QString& iName = QStringLiteral("/music/song.mp3")) {
        auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetFilename(iName);
        return item;
    }

    std::shared_ptr<TInstanceData> fInstance;
};

TEST_F(EditPlaylistItemPagesTest, PagesOfEqualPriorityStandInReverseRegistrationAndLowerOnesFirst) {
    IFactory& factory = fInstance->GetFactory();
    // The registration order is A, B, C with the priorities 5, 5 and 1. C comes first for its
    // lower number, and the tie between A and B is turned round, which gives C, B, A.
    for (const TInstanceFormClass* pageClass :
         {&TPageA::FormClass(), &TPageB::FormClass(), &TPageC::FormClass()})
        factory.RegisterClass<IEditPlaylistItemPageAdapter>(pageClass->CreateAdapter(), 0);
    QWidget host;
    QStringList order;
    for (TBaseEditPlaylistItemPageForm* page : CreateEditPlaylistItemPages(&host, fInstance))
        order << page->GetFormClass().GetClassID();
    EXPECT_EQ(order, (QStringList{"C", "B", "A"}));

    // A window class that is no page is refused.
    factory.RegisterClass<IEditPlaylistItemPageAdapter>(
        std::make_shared<TBaseEditPlaylistItemPageAdapter>(TBaseInstanceForm::FormClass()), 0);
    // The unsuitable class is noticed when the pages are created; registering its adapter
    // succeeds.
    EXPECT_ANY_THROW(CreateEditPlaylistItemPages(&host, fInstance));
}

TEST_F(EditPlaylistItemPagesTest, LoadingReleasesTheFirstItemAndReleaseDropsEveryReference) {
    auto page = Page<TPageA>();
    auto first = File();
    auto second = File();
    Load(*page, first);
    Load(*page, second);
    // Even the first load starts with a release, when no item is held yet. A page's release hook
    // therefore has to cope with having nothing to release.
    EXPECT_EQ(gCalls, (QStringList{"release", "load", "release", "load"}));
    EXPECT_EQ(page->GetItem(), second);
    // If a reference stayed behind, the page would keep the item or its source alive after the
    // editor has let go of them.
    page->ReleaseItem();
    EXPECT_EQ(page->GetItem(), nullptr);
    EXPECT_EQ(page->GetOriginalItem(), nullptr);
    EXPECT_EQ(page->GetSourceControl(), nullptr);
}

TEST_F(EditPlaylistItemPagesTest, BoundControlsLoadAndSaveTheirFieldsWithoutCode) {
    auto file = Page<TFileEditPlaylistItemPageForm>();
    auto item = File();
    item->SetBackupFilename("/backup/song.mp3");
    EXPECT_TRUE(file->SupportsItem(item, nullptr));
    Load(*file, item);
    EXPECT_EQ(file->edFilename->text(), "/music/song.mp3");
    EXPECT_EQ(file->edBackupFilename->text(), "/backup/song.mp3");
    file->edFilename->setText("/music/other.mp3");
    file->SaveItem();
    EXPECT_EQ(item->GetFilename(), "/music/other.mp3");

    auto stream = Page<TStreamEditPlaylistItemPageForm>();
    auto radio = CreateObject<TStreamPlaylistItem>(fInstance);
    EXPECT_FALSE(stream->SupportsItem(item, nullptr));
    ASSERT_TRUE(stream->SupportsItem(radio, nullptr));
    Load(*stream, radio);
    // Setting the text of the inner line edit imitates typing. The spin box takes the text over as
    // a value only with interpretText, which therefore has to come before saving.
    stream->udTimeout->findChild<QLineEdit*>()->setText("15");
    stream->udTimeout->interpretText();
    stream->SaveItem();
    EXPECT_EQ(radio->GetTimeout(), 15);
    // A letter is no number: the field and the saved value stay.
    stream->udTimeout->findChild<QLineEdit*>()->setText("x");
    stream->udTimeout->interpretText();
    stream->SaveItem();
    EXPECT_EQ(radio->GetTimeout(), 15);
}

TEST_F(EditPlaylistItemPagesTest, AnUntouchedDurationKeepsItsFractionsAndATypedOneIsTaken) {
    auto page = Page<TGeneralEditPlaylistItemPageForm>();
    auto item = File();
    item->SetDuration(183.456);
    Load(*page, item);
    // 183.456 seconds are 3 minutes and 3.456 seconds, and the field drops the fraction. Writing
    // the shown text back would turn the duration into 183.
    EXPECT_EQ(page->edDuration->text(), "00:03:03");
    page->SaveItem();
    EXPECT_DOUBLE_EQ(item->GetDuration(), 183.456);

    // Refreshed by playback while open, then saved untouched: the exact new value stays.
    item->SetDuration(190.123);
    // The notification refreshes the field and also what counts as untouched. Otherwise the
    // changed text would look like typing, and saving would cut 190.123 to 190.
    page->ItemChange(int(cdPIDuration));
    EXPECT_EQ(page->edDuration->text(), "00:03:10");
    page->SaveItem();
    EXPECT_DOUBLE_EQ(item->GetDuration(), 190.123);

    page->edDuration->setText("00:03:05");
    page->SaveItem();
    // Typed text replaces the value completely: 3 minutes and 5 seconds give 185, without the old
    // fraction.
    EXPECT_DOUBLE_EQ(item->GetDuration(), 185);

    // An item without an editable duration.
    auto command = CreateObject<TCommandPlaylistItem>(fInstance);
    Load(*page, command);
    EXPECT_FALSE(page->edDuration->isEnabled());
    // Text can still be set by code in the disabled field, so saving has to leave the duration
    // alone for such an item.
    page->edDuration->setText("00:10:00");
    page->SaveItem();
    EXPECT_DOUBLE_EQ(command->GetDuration(), 0);
}

TEST_F(EditPlaylistItemPagesTest, TitleFollowsTheTypingAndTheRestIsWrittenOnSaving) {
    auto page = Page<TGeneralEditPlaylistItemPageForm>();
    auto item = File();
    item->SetTitle("Title");
    item->SetColor(0x0000FF);
    item->GetAttributes()->AddValue("Mood", "calm");
    Load(*page, item);
    EXPECT_TRUE(page->btnColorClear->isEnabled());
    page->edTitle->setText("Typed");
    // The title reaches the item without a save, whereas the end type typed next is still missing
    // from the item until SaveItem.
    EXPECT_EQ(item->GetTitle(), "Typed");
    page->edEndType->setText("Fade");
    page->cbItemType->setCurrentIndex(int(TPlaylistItemType::pitJingle));
    page->btnColorClear->click();
    EXPECT_EQ(page->pnlColor->text(), "(not set)");
    EXPECT_EQ(item->GetEndType(), "");
    page->SaveItem();
    EXPECT_EQ(item->GetEndType(), "Fade");
    EXPECT_EQ(item->GetItemType(), TPlaylistItemType::pitJingle);
    EXPECT_EQ(item->GetColor(), ColorNone);
    // Saving this page empties the attribute list, so the attributes page has to be saved after it
    // or the values are lost.
    EXPECT_EQ(item->GetAttributes()->GetCount(), 0) << "the attributes page writes them anew";
}

TEST_F(EditPlaylistItemPagesTest, AnIconInsideTheIconFolderIsStoredRelativeAndAShiftChoiceIsEmbedded) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString icons = dir.filePath("icons");
    auto config = std::make_shared<TTestConfiguration>();
    config->Set(cMainCategory, "Options", "IconFolder", icons);
    // The icon folder comes from the configuration given to an instance when it is made, so the
    // fixture's instance is exchanged before any page or item is created. TearDown then releases
    // the new one.
    ReleaseInstance(fInstance);
    fInstance = MakeTestInstance(config);
    auto page = Page<TGeneralEditPlaylistItemPageForm>();
    ASSERT_TRUE(QDir().mkpath(icons + "/logos"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString inside = QDir(icons).filePath("logos/station.png");
    const QString outside = dir.filePath("elsewhere.png");
    ASSERT_TRUE(image.save(inside));
    ASSERT_TRUE(image.save(outside));
    auto item = File();
    Load(*page, item);
    page->SelectIconFile(inside, false);
    // A file below the icon folder is stored by its path relative to that folder, and no image
    // data goes into the item.
    EXPECT_EQ(item->GetIconFilename(), "logos/station.png");
    EXPECT_FALSE(item->GetIconData()->HasData());
    EXPECT_TRUE(page->btnIconClear->isEnabled());
    page->SelectIconFile(outside, false);
    // A file outside the folder cannot be shortened in this way and keeps its full path.
    EXPECT_EQ(item->GetIconFilename(), outside);
    // With true the image itself goes into the item. The path is then no longer needed, and only
    // the bare file name remains.
    page->SelectIconFile(outside, true);
    EXPECT_EQ(item->GetIconFilename(), "elsewhere.png");
    EXPECT_TRUE(item->GetIconData()->HasData());
    page->ClearIcon();
    EXPECT_EQ(item->GetIconFilename(), "");
    EXPECT_FALSE(item->GetIconData()->HasData());
    EXPECT_EQ(page->pnlIcon->text(), "(not set)");
}

TEST_F(EditPlaylistItemPagesTest, TheAmplificationArrowsStepToWholeDecibelsAtOnce) {
    auto page = Page<TPlaybackEditPlaylistItemPageForm>();
    auto item = File();
    Load(*page, item);
    struct TCase {
        double Start;
        bool Up;
        const char* Shown;
        double Stored;
    };
    // All four cases fit a step of 1 followed by rounding, with halves going to the even number:
    // -3.25 gives -2.25 and then -2, 1.5 gives 2.5 and then 2, 2.5 gives 1.5 and then 2, 0.4 gives
    // -0.6 and then -1.
    for (const TCase& c : {TCase{-3.25, true, "-2.00", -2}, TCase{1.5, true, "2.00", 2},
                           TCase{2.5, false, "2.00", 2}, TCase{0.4, false, "-1.00", -1}}) {
        // The value is changed on the item while the page is open, and the next click has to start
        // from it.
        item->SetAmplification(c.Start);
        if (c.Up)
            page->udAmplification->ClickUp();
        else
            page->udAmplification->ClickDown();
        EXPECT_EQ(page->edAmplification->text(), c.Shown) << c.Start;
        // The result is in the item without SaveItem having been called.
        EXPECT_DOUBLE_EQ(item->GetAmplification(), c.Stored) << c.Start;
    }
    page->edAmplification->setText("abc");
    // Setting a text by code does not end the editing as leaving the field would, so the handler
    // is called directly. Text that is no number becomes 0.
    page->AmplificationEditingFinished();
    EXPECT_EQ(page->edAmplification->text(), "0.00");

    page->edPitch->setText("1.0");
    // The pitch arrows step by a tenth and, like those above, write to the item at once.
    page->udPitch->ClickDown();
    EXPECT_EQ(page->edPitch->text(), "0.9");
    EXPECT_DOUBLE_EQ(item->GetPitch(), 0.9);
}

// A save that does not move the focus (a shortcut, a remote command) still takes the value
// being typed, and leaves an untouched amplification exactly as it was.
TEST_F(EditPlaylistItemPagesTest, ASaveTakesTheAmplificationBeingTypedAndKeepsAnUntouchedOne) {
    auto page = Page<TPlaybackEditPlaylistItemPageForm>();
    auto item = File();
    item->SetAmplification(-1.234);
    Load(*page, item);
    EXPECT_EQ(page->edAmplification->text(), "-1.23");
    page->SaveItem();
    // The field shows only two decimals. Storing the shown text would change -1.234 into -1.23
    // with every save.
    EXPECT_DOUBLE_EQ(item->GetAmplification(), -1.234);
    page->edAmplification->setText("-4.5");
    page->SaveItem();
    EXPECT_DOUBLE_EQ(item->GetAmplification(), -4.5);
    EXPECT_EQ(page->edAmplification->text(), "-4.50");
}

TEST_F(EditPlaylistItemPagesTest, TimingOptionsAndFrameGoBackIntoTheItem) {
    auto page = Page<TPlaybackEditPlaylistItemPageForm>();
    auto item = File();
    // The item starts with the hourly option set although its timing does not use a fixed time,
    // which is the combination that saving must not tidy away.
    item->SetOptions({O::pioHourlyFixTime, O::pioNoLogging});
    Load(*page, item);
    EXPECT_FALSE(page->dtpFixTime->isEnabled());
    EXPECT_FALSE(page->cbHourlyFixedTime->isEnabled());
    EXPECT_FALSE(page->edFixTimeFrame->isEnabled());
    EXPECT_EQ(page->edFixTimeFrame->text(), "");
    page->cbTiming->setCurrentIndex(int(TTiming::timSoft));
    EXPECT_TRUE(page->dtpFixTime->isEnabled());
    EXPECT_TRUE(page->cbHourlyFixedTime->isEnabled());
    EXPECT_TRUE(page->edFixTimeFrame->isEnabled());
    page->cbTiming->setCurrentIndex(int(TTiming::timHard));
    // Hard timing has no use for the frame, so of these timings only the soft one enables it.
    EXPECT_FALSE(page->edFixTimeFrame->isEnabled());
    page->cbTiming->setCurrentIndex(int(TTiming::timNormal));
    page->edFixTimeFrame->setText("abc");
    page->SaveItem();
    EXPECT_EQ(item->GetFixTimeFrame(), 0);
    EXPECT_EQ(item->GetOptions(), (TPlaylistItemOptions{O::pioHourlyFixTime, O::pioNoLogging}))
        << "a loaded hourly fixed time stays";
    // The list has one entry fewer than the enumeration because the hourly option has a check box
    // of its own.
    EXPECT_EQ(page->clbOptions->count(), EnumCount<O>() - 1);

    page->cbTiming->setCurrentIndex(int(TTiming::timSoft));
    page->edFixTimeFrame->setText("30");
    page->dtpFixTime->setTime(QTime(14, 30, 5));
    // The options end up empty below, so the first row must be the one for pioNoLogging, the only
    // listed option the item had.
    page->clbOptions->item(0)->setCheckState(Qt::Unchecked);
    page->cbHourlyFixedTime->setChecked(false);
    page->udFadeDuration->setValue(1500);
    page->SaveItem();
    EXPECT_EQ(item->GetTiming(), TTiming::timSoft);
    EXPECT_EQ(item->GetFixTimeFrame(), 30);
    EXPECT_EQ(item->GetOptions(), TPlaylistItemOptions{});
    // The control counts milliseconds and the item seconds, so 1500 becomes 1.5.
    EXPECT_NEAR(item->GetFadeDuration(), 1.5, 1e-9);
    QDate date;
    QTime time;
    // Only the time of day is compared; the date part of the stored value is left open.
    DecodeDateTime(item->GetFixTime(), date, time);
    EXPECT_EQ(time, QTime(14, 30, 5));
}

TEST_F(EditPlaylistItemPagesTest, ANonPlayableItemHasItsSettingsOff) {
    auto page = Page<TPlaybackEditPlaylistItemPageForm>();
    auto command = CreateObject<TCommandPlaylistItem>(fInstance);
    Load(*page, command);
    EXPECT_FALSE(page->gbSettings->isEnabled());
    // The control can be changed by code although its group is disabled. Saving must then pass
    // over the playback settings, which this item does not offer.
    page->udFadeDuration->setValue(2000);
    EXPECT_NO_THROW(page->SaveItem());
    EXPECT_FALSE(page->btnNormalize->isEnabled());
}

TEST_F(EditPlaylistItemPagesTest, TheAttributesPageWritesTheEditorsValues) {
    const IStandardAttributeListPtr standard = fInstance->GetStandardAttributes();
    // Only "Genre" is a standard attribute with a fixed choice of values. "Mood" is known to the
    // item alone and must still come through editing and saving.
    auto genre = CreateObject<TStandardAttribute>(fInstance);
    genre->SetName("Genre");
    genre->SetKind(TAttributeKind::akDropDownList);
    genre->GetValues()->Add("Pop");
    genre->GetValues()->Add("Rock");
    standard->Add(genre);
    auto page = Page<TAttributesEditPlaylistItemPageForm>();
    auto item = File();
    item->GetAttributes()->AddValue("Genre", "Rock");
    item->GetAttributes()->AddValue("Mood", "calm");
    Load(*page, item);
    TEditAttributesForm* editor = page->GetEditAttributesForm();
    // The page is never shown, so plain visibility would be false in any case. Asking relative to
    // the page tells whether the buttons were hidden on purpose.
    EXPECT_FALSE(editor->pnlButtons->isVisibleTo(page.get()));
    auto* combo = qobject_cast<QComboBox*>(editor->GetEditControl("Genre"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "Rock");
    combo->setCurrentIndex(combo->findText("Pop"));
    // This does to the item what saving the general page does. The values expected below can then
    // come only from the editor, including the untouched "Mood".
    item->GetAttributes()->Clear();
    page->SaveItem();
    EXPECT_EQ(item->GetAttributes()->GetValue("Genre"), "Pop");
    EXPECT_EQ(item->GetAttributes()->GetValue("Mood"), "calm");
    EXPECT_EQ(item->GetAttributes()->GetCount(), 2);
    // The instance's own list would hold the instance past the test.
    page.reset();
    genre.reset();
    standard->Clear();
}

TEST_F(EditPlaylistItemPagesTest, TheContentPageServesContainersButNotRegionContainers) {
    auto page = Page<TContainerEditPlaylistItemPageForm>();
    auto container = CreateObject<TContainerPlaylistItem>(fInstance);
    auto regions = CreateObject<TRegionContainerPlaylistItem>(fInstance);
    EXPECT_TRUE(page->SupportsItem(container, nullptr));
    // A region container is turned down on its own account, so the page has to tell it from a
    // plain container.
    EXPECT_FALSE(page->SupportsItem(regions, nullptr));
    EXPECT_FALSE(page->SupportsItem(File(), nullptr));
    container->GetPlaylist()->Add(File("/a.mp3"));
    container->GetPlaylist()->Add(File("/b.mp3"));
    Load(*page, container);
    // Nothing selected: the mix editor gets the whole content.
    EXPECT_EQ(page->GetMixEditorPlaylist(), container->GetPlaylist());
    // An empty list of files stands for a cancelled file choice and must not be taken as an order
    // to empty the container.
    page->LoadContentFiles({});
    EXPECT_EQ(container->GetPlaylist()->GetCount(), 2) << "a cancelled load changes nothing";
}

} // namespace
