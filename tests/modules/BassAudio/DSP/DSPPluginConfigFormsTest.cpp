/*
 * Drives the plug-ins' configuration dialogs as a user does and compares what the controls show
 * with what the plug-in holds. The first tests create a plug-in in a test instance and open its
 * dialog directly; changes go to the plug-in live, so Cancel has to restore the state found at
 * opening. The last test starts the program's instance instead and reaches the dialogs through the
 * chain page. Wherever a modal window appears, a TModalScript must be in place before the call
 * that opens it, because its steps operate the window while that call is still running.
 */
#include "modules/BassAudio/DSP/BaseParameterizedDSPPluginConfigForm.h"
#include "modules/BassAudio/DSP/CustomDownmixDSPPluginConfigForm.h"

#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Object/Factory.h"
#include "Classes/TestInstance.h"
#include "GUI/Controls/Peakmeter.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/PngImageList.h"
#include "GUI/GUITestSupport.h"
#include "modules/BassAudio/DSP/AmplificationDSPPlugin.h"
#include "modules/BassAudio/DSP/BassDSPPluginList.h"
#include "modules/BassAudio/DSP/BassDSPPluginsConfigPage.h"
#include "modules/BassAudio/DSP/CompressorDSPPlugin.h"
#include "modules/BassAudio/DSP/CustomDownmixDSPPlugin.h"
#include "modules/BassAudio/DSP/LV2DSPPlugin.h"
#include "Platform/Sound/Render/PushStream.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DSPPluginConfigFormsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Qt allows one application object per process and another suite may already have made it,
        // so only the suite that creates it keeps a pointer to it.
        if (!QCoreApplication::instance())
            sApplication = new QApplication(sArgc, sArgv);
    }
    static void TearDownTestSuite() {
        // The pointer stays null when the application came from elsewhere, and deleting null does
        // nothing.
        delete sApplication;
        sApplication = nullptr;
    }
    void SetUp() override { fInstance = MakeTestInstance(); }
    void TearDown() override { ReleaseInstance(fInstance); }

    // The caller owns the form through the unique_ptr, so a form held in a test's local ends
    // before TearDown releases the instance.
    template <class TForm>
    std::unique_ptr<TForm> Dialog(const IInterfacePtr& iPlugin) {
        return std::unique_ptr<TForm>(CreateInstanceForm<TForm>(nullptr, fInstance, nullptr, iPlugin));
    }
    std::unique_ptr<TBaseParameterizedDSPPluginConfigForm> ParameterDialog(const IInterfacePtr& iPlugin) {
        return Dialog<TBaseParameterizedDSPPluginConfigForm>(iPlugin);
    }
    // Rows stand in the order of the plug-in's parameters, so a row number is also a parameter
    // index; at() throws for a row that does not exist.
    static QSlider* Slider(const TBaseParameterizedDSPPluginConfigForm& iForm, int iRow) {
        return iForm.GetParameterControls().at(std::size_t(iRow)).TrackBar;
    }
    static TReturnKeyEdit* Edit(const TBaseParameterizedDSPPluginConfigForm& iForm, int iRow) {
        return iForm.GetParameterControls().at(std::size_t(iRow)).EditBox;
    }
    // Setting the text does not apply it. The EditExit call stands for the focus leaving the edit,
    // which is when the text is read and handed to the plug-in.
    static void Type(TBaseParameterizedDSPPluginConfigForm& iForm, int iRow, const QString& iText) {
        Edit(iForm, iRow)->setText(iText);
        iForm.EditExit(iRow);
    }

    // QApplication keeps referring to argc and argv after its constructor, so both need static
    // lifetime.
    static inline int sArgc = 1;
    static inline char sName[] = "test";
    static inline char* sArgv[] = {sName, nullptr};
    static inline QApplication* sApplication = nullptr;
    std::shared_ptr<TInstanceData> fInstance;
};

// The rows come from the parameter list; decibel rows follow the fader law with +12 dB at the
// top, and values beyond the slider's range show in the edit as they are.
TEST_F(DSPPluginConfigFormsTest, TheRowsShowEachParameterOnSliderAndEdit) {
    const auto compressor = CreateObject<TCompressorDSPPlugin>(fInstance);
    const auto form = ParameterDialog(compressor);
    EXPECT_EQ(form->windowTitle(), "Sound Processing Configuration - Compressor");
    EXPECT_EQ(form->GetEnabledBox()->text(), "Enable (uncheck to bypass)");
    EXPECT_EQ(form->GetDefaultValuesButton()->text(), "Load Defaults");
    // Not attached: the meters stay empty.
    EXPECT_EQ(form->GetPeakmeterIn()->GetLevelInfo(), nullptr);
    EXPECT_EQ(form->GetPeakmeterOut()->GetLevelInfo(), nullptr);
    const auto& rows = form->GetParameterControls();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].NameLabel->text(), "Threshold:");
    ASSERT_NE(rows[0].UnitLabel, nullptr);
    EXPECT_EQ(rows[0].UnitLabel->text(), "dB");
    // This row has no unit label object at all, so code that walks the rows must test the pointer
    // before using it.
    EXPECT_EQ(rows[1].UnitLabel, nullptr);
    EXPECT_EQ(rows[1].TrackBar->maximum(), 1000);
    // The first row's top is 16 and rows are 33 pixels apart, which puts the third slider at y =
    // 82.
    EXPECT_EQ(rows[2].TrackBar->geometry(), QRect(116, 16 + 2 * 33, 250, 25));
    EXPECT_EQ(Edit(*form, 1)->text(), "10.000");
    // A row without decibels maps its value straight to the slider: an attack of 10 gives position
    // 10 of 1000.
    EXPECT_EQ(Slider(*form, 1)->value(), 10);

    // One volume in dB with the slider position and the text it must give. 0 dB lands at 769; 12
    // and 30 dB both land on the last position, 1000, and only the edit tells them apart.
    struct TCase {
        double fVolume;
        int fPosition;
        const char* fText;
    };
    for (const TCase& c : {TCase{0, 769, "0.000"}, TCase{-200, 0, "-200.000"}, TCase{12, 1000, "12.000"},
                           TCase{30, 1000, "30.000"}}) {
        const auto amplification = CreateObject<TAmplificationDSPPlugin>(fInstance);
        // Set before the dialog is made, because the dialog fills its controls from the plug-in as
        // it opens.
        amplification->SetParameter(0, c.fVolume);
        const auto dialog = ParameterDialog(amplification);
        SCOPED_TRACE(c.fText);
        EXPECT_EQ(Slider(*dialog, 0)->value(), c.fPosition);
        EXPECT_EQ(Edit(*dialog, 0)->text(), c.fText);
        // Showing a value does not touch the plug-in.
        EXPECT_DOUBLE_EQ(amplification->GetParameter(0), c.fVolume);
    }
}

// Every change reaches the plug-in at once, clamped to the parameter's range.
TEST_F(DSPPluginConfigFormsTest, SliderAndEditSetThePluginAtOnceWithinTheRange) {
    const auto compressor = CreateObject<TCompressorDSPPlugin>(fInstance);
    const auto form = ParameterDialog(compressor);
    // QSlider signals a position set in code just as it does a drag, so the value goes on to the
    // plug-in and the edit without an OK.
    Slider(*form, 1)->setValue(500);
    EXPECT_DOUBLE_EQ(compressor->GetParameter(1), 500);
    EXPECT_EQ(Edit(*form, 1)->text(), "500.000");
    // The top of a decibel slider is +12 dB; the threshold ends at 0 dB.
    Slider(*form, 0)->setValue(1000);
    // The slider asks for +12 dB, the parameter's range caps it at 0, and the edit shows the
    // capped value, not the one asked for.
    EXPECT_DOUBLE_EQ(compressor->GetParameter(0), 0);
    EXPECT_EQ(Edit(*form, 0)->text(), "0.000");

    // Comma and point both count as the decimal separator; the edit then rewrites the number with
    // a point and three places.
    for (const char* half : {"0,5", "0.5"}) {
        Type(*form, 1, QString::fromLatin1(half));
        EXPECT_DOUBLE_EQ(compressor->GetParameter(1), 0.5) << half;
        EXPECT_EQ(Edit(*form, 1)->text(), "0.500");
    }
    // Text that is no number leaves the plug-in at 0.5, and the edit goes back to the value in
    // force.
    Type(*form, 1, "loud");
    EXPECT_DOUBLE_EQ(compressor->GetParameter(1), 0.5);
    EXPECT_EQ(Edit(*form, 1)->text(), "0.500");
    Type(*form, 1, "5000");
    EXPECT_DOUBLE_EQ(compressor->GetParameter(1), 1000);
    EXPECT_EQ(Edit(*form, 1)->text(), "1000.000");

    // Return takes the typed value and stays in the edit: the dialog's OK is not pressed.
    form->show();
    // The typed value is still pending here: EditExit is not called, so only the key event below
    // can apply it.
    Edit(*form, 2)->setText("120");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(Edit(*form, 2), &enter);
    // An ignored key event would travel on to the dialog, where Return presses the default button.
    // Accepting it in the edit keeps the window open.
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_DOUBLE_EQ(compressor->GetParameter(2), 120);
    EXPECT_TRUE(form->isVisible());

    // +30 dB stays until the slider moves; then the slider's law gives at most +12 dB.
    const auto amplification = CreateObject<TAmplificationDSPPlugin>(fInstance);
    amplification->SetParameter(0, 30);
    const auto loud = ParameterDialog(amplification);
    EXPECT_EQ(Edit(*loud, 0)->text(), "30.000");
    // At +30 dB the slider already stands at 1000, and QSlider signals only a changed position, so
    // the test moves it to 999. The result then lies just below the top, between 11 and 12 dB.
    Slider(*loud, 0)->setValue(999);
    EXPECT_LE(amplification->GetParameter(0), 12);
    EXPECT_GT(amplification->GetParameter(0), 11);
}

// Cancel (or closing the window) puts back the bypass and the values of the opening; OK keeps.
TEST_F(DSPPluginConfigFormsTest, CancelRestoresWhatThePluginHadAndOkKeepsTheChanges) {
    for (const bool ok : {false, true}) {
        for (const bool byClosing : {false, true}) {
            // Closing the window is a way to cancel, not to accept, so three runs remain: Cancel,
            // closing and OK.
            if (ok && byClosing)
                continue;
            SCOPED_TRACE(ok ? "OK" : byClosing ? "closed" : "Cancel");
            const auto compressor = CreateObject<TCompressorDSPPlugin>(fInstance);
            const auto form = ParameterDialog(compressor);
            // The box starts ticked, so one click bypasses the plug-in, and it must do so before
            // the dialog is decided.
            form->GetEnabledBox()->click();
            EXPECT_FALSE(compressor->GetEnabled());
            Slider(*form, 1)->setValue(500);
            Type(*form, 2, "300");
            EXPECT_DOUBLE_EQ(compressor->GetParameter(2), 300);
            if (ok)
                form->GetOkButton()->click();
            else if (byClosing)
                form->reject();
            else
                form->GetCancelButton()->click();
            EXPECT_EQ(form->result(), ok ? QDialog::Accepted : QDialog::Rejected);
            // An edit left as the window closes changes nothing any more.
            Type(*form, 2, "400");
            // The click switched the plug-in off, so it is enabled again only where the changes
            // were undone.
            EXPECT_EQ(compressor->GetEnabled(), !ok);
            EXPECT_DOUBLE_EQ(compressor->GetParameter(1), ok ? 500 : 10);
            // The late 400 is dropped after Cancel or closing, and the restored 50 stands. After
            // OK the edit still reaches the plug-in, so 400 replaces the 300 typed while the
            // dialog was open.
            EXPECT_DOUBLE_EQ(compressor->GetParameter(2), ok ? 400 : 50);
        }
    }
}

// The values start away from the defaults so that each answer leaves a visible result. Button 1
// declines and has to come first: after button 0 has loaded the defaults, a declined question
// would look the same as an accepted one.
TEST_F(DSPPluginConfigFormsTest, LoadDefaultsAsksFirst) {
    const auto compressor = CreateObject<TCompressorDSPPlugin>(fInstance);
    compressor->SetAllParameters({-30, 100, 200});
    const auto form = ParameterDialog(compressor);
    for (const int answer : {1, 0}) {
        QString asked;
        // The message box is answered while the click below is still running, so the script has to
        // exist beforehand. A failed ASSERT_NE leaves this step only, not the test.
        TModalScript script({[&](QWidget* iWindow) {
            auto* message = dynamic_cast<TMessageForm*>(iWindow);
            ASSERT_NE(message, nullptr);
            asked = message->Message->text();
            message->GetButtons().at(std::size_t(answer))->click();
        }});
        form->GetDefaultValuesButton()->click();
        EXPECT_EQ(asked, "Load default values?");
        if (answer == 1) {
            EXPECT_EQ(compressor->GetAllParameters(), (TDSPParameterValues{-30, 100, 200}));
            EXPECT_EQ(Edit(*form, 1)->text(), "100.000");
        }
    }
    EXPECT_EQ(compressor->GetAllParameters(), (TDSPParameterValues{-15, 10, 50}));
    EXPECT_EQ(Edit(*form, 0)->text(), "-15.000");
    EXPECT_EQ(Edit(*form, 2)->text(), "50.000");
}

// A header click switches the cell of the focused row; the fixed column and no focused row
// switch none.
TEST_F(DSPPluginConfigFormsTest, TheDownmixGridSwitchesCellsLiveAndCancelPutsTheMatrixBack) {
    const auto downmix = CreateObject<TCustomDownmixDSPPlugin>(fInstance);
    // A copy, because the clicks below change the plug-in's own matrix and this is what they are
    // measured against.
    const TDownmixMatrix original = downmix->GetMatrix();
    const auto form = Dialog<TCustomDownmixDSPPluginConfigForm>(downmix);
    QTableWidget* grid = form->GetMatrixView();
    ASSERT_EQ(grid->rowCount(), 30);
    // Column 0 shows the row's number and columns 1 to 30 the matrix, so grid cell (r, c) belongs
    // to matrix element [r][c - 1].
    ASSERT_EQ(grid->columnCount(), 31);
    EXPECT_EQ(grid->horizontalHeaderItem(30)->text(), "30");
    EXPECT_EQ(grid->item(4, 0)->text(), "5");
    EXPECT_EQ(!grid->item(0, 1)->icon().isNull(), original[0][0]);
    // The tick is a drawn image, not an empty stand-in for a missing one.
    const QImage tick = form->GetImageList()->GetImage(0).convertToFormat(QImage::Format_ARGB32);
    // One pixel that is not fully transparent is enough, and both loops stop at it. An image
    // without pixels leaves this false.
    bool drawn = false;
    for (int y = 0; y < tick.height() && !drawn; ++y)
        for (int x = 0; x < tick.width() && !drawn; ++x)
            drawn = qAlpha(tick.pixel(x, y)) > 0;
    EXPECT_TRUE(drawn);

    form->vstMatrixColumnClick(3);
    EXPECT_EQ(downmix->GetMatrix(), original) << "no focused row";
    grid->setCurrentCell(4, 0);
    form->vstMatrixColumnClick(0);
    EXPECT_EQ(downmix->GetMatrix(), original) << "the fixed column";
    form->vstMatrixColumnClick(3);
    TDownmixMatrix expected = original;
    // Row 4 and header column 3 give element [4][2]. Comparing whole matrices also shows that no
    // other cell changed.
    expected[4][2] = !expected[4][2];
    EXPECT_EQ(downmix->GetMatrix(), expected);
    EXPECT_EQ(!grid->item(4, 3)->icon().isNull(), expected[4][2]);

    form->GetCancelButton()->click();
    EXPECT_EQ(downmix->GetMatrix(), original);
}

// What the program's module list registers: the chain page opens a plug-in's dialog as the
// plug-in joins the chain, and what is set there stays in the plug-in.
TEST_F(DSPPluginConfigFormsTest, TheProgramOpensThePluginsDialogFromTheChainPage) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    ASSERT_TRUE(QDir(temp.path()).mkpath("config"));
    auto instance =
        CreateInstanceData<TOndalisInstance>(temp.path(), QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    {
        // The block bounds the life of what is made from the instance: page, chain and plug-ins
        // are gone before Finalize.
        IFactory& factory = instance->GetFactory();
        // Makes a plug-in by its class ID and returns the class name of the form that its adapter
        // opens, or an empty string where no such adapter is found, as for StereoToMono.
        const auto dialogOf = [&](const char* iClassID) {
            const auto plugin =
                factory.CreateObjectByClassID<IBassStreamDSPPlugin>(QString::fromLatin1(iClassID));
            EXPECT_NE(plugin, nullptr) << iClassID;
            const auto adapter =
                std::dynamic_pointer_cast<TBaseInstanceFormAdapter>(FindConfigFormAdapter(instance, plugin));
            return adapter ? adapter->GetFormClass().ClassName() : QString();
        };
        EXPECT_EQ(dialogOf("Compressor"), "TBaseParameterizedDSPPluginConfigForm");
        EXPECT_EQ(dialogOf("CustomDownmix"), "TCustomDownmixDSPPluginConfigForm");
        EXPECT_EQ(dialogOf("StereoToMono"), QString());
        EXPECT_EQ(dialogOf("LV2"), "TLV2DSPPluginConfigForm");

        const auto stream = TProcStream::Create(44100, 2, [](float* oBuffer, size_t iFrames, bool&) {
            std::fill(oBuffer, oBuffer + 2 * iFrames, 0.5f);
            return iFrames;
        });
        const auto chain = CreateObject<TBassStreamDSPPluginList>(instance);
        chain->Attach(stream);
        {
            std::unique_ptr<TBassDSPPluginsConfigPageForm> page(
                CreateInstanceForm<TBassDSPPluginsConfigPageForm>(nullptr, instance, true));
            page->SetList(chain);
            const auto& classes = page->GetAddClasses();
            // AddObjectOfClass takes an index into this list, so the class is looked up by its ID
            // rather than by a fixed place that a new registration would shift.
            const auto compressor =
                std::find_if(classes.begin(), classes.end(),
                             [](const IFactoryClassPtr& c) { return c->GetClassID() == "Compressor"; });
            ASSERT_NE(compressor, classes.end());
            bool metered = false;
            // Builds one step of a script. Position and answer are captured by value because the
            // step runs after setAttack has returned; metered belongs to the enclosing block and
            // can be captured by reference.
            const auto setAttack = [&](int iPosition, bool iOk) {
                return [&metered, iPosition, iOk](QWidget* iWindow) {
                    auto* form = dynamic_cast<TBaseParameterizedDSPPluginConfigForm*>(iWindow);
                    ASSERT_NE(form, nullptr);
                    // In the chain while it is set up: its meters show its signal.
                    metered = form->GetPeakmeterIn()->GetLevelInfo() != nullptr &&
                              form->GetPeakmeterOut()->GetLevelInfo() != nullptr;
                    form->GetParameterControls().at(1).TrackBar->setValue(iPosition);
                    (iOk ? form->GetOkButton() : form->GetCancelButton())->click();
                };
            };
            {
                TModalScript script({setAttack(250, true)});
                page->AddObjectOfClass(int(compressor - classes.begin()));
                // Counts the steps that ran. A step whose window never opened would otherwise take
                // its checks with it unnoticed.
                EXPECT_EQ(script.Done(), 1u);
            }
            EXPECT_TRUE(metered);
            ASSERT_EQ(chain->GetCount(), 1);
            const auto added = std::dynamic_pointer_cast<IParameterizedDSPPlugin>(chain->GetItem(0));
            ASSERT_NE(added, nullptr);
            EXPECT_DOUBLE_EQ(added->GetParameter(1), 250);
            {
                // Cancelled: the new plug-in leaves the chain.
                TModalScript script({setAttack(900, false)});
                page->AddObjectOfClass(int(compressor - classes.begin()));
                EXPECT_EQ(script.Done(), 1u);
            }
            // The second compressor sat in the chain while its dialog was open and was taken out
            // on Cancel, so the first is left alone.
            EXPECT_EQ(chain->GetCount(), 1);

            // An LV2 effect asks which installed plug-in it is, then shows its controls.
            const auto lv2 = std::find_if(classes.begin(), classes.end(),
                                          [](const IFactoryClassPtr& c) { return c->GetClassID() == "LV2"; });
            ASSERT_NE(lv2, classes.end());
            // The text must equal an entry of the chooser, which shows the name with the URI in
            // brackets. The MDA plug-ins have to be installed where this test runs.
            const QString overdrive =
                QStringLiteral("MDA Overdrive (http://drobilla.net/plugins/mda/Overdrive)");
            QStringList offered;
            const auto choose = [&](bool iOk) {
                return [&offered, &overdrive, iOk](QWidget* iWindow) {
                    auto* dialog = qobject_cast<QInputDialog*>(iWindow);
                    ASSERT_NE(dialog, nullptr);
                    offered = dialog->comboBoxItems();
                    dialog->setTextValue(overdrive);
                    iOk ? dialog->accept() : dialog->reject();
                };
            };
            {
                // Steps are used in the order in which the windows open: the chooser first, then
                // the dialog with the effect's three parameters.
                TModalScript script({choose(true), [](QWidget* iWindow) {
                                         auto* form =
                                             dynamic_cast<TBaseParameterizedDSPPluginConfigForm*>(iWindow);
                                         ASSERT_NE(form, nullptr);
                                         ASSERT_EQ(form->GetParameterControls().size(), 3u);
                                         form->GetOkButton()->click();
                                     }});
                page->AddObjectOfClass(int(lv2 - classes.begin()));
                EXPECT_EQ(script.Done(), 2u);
            }
            EXPECT_TRUE(offered.contains(overdrive)) << offered.join('\n').toStdString();
            // An instrument is no effect, and one that needs a host feature is not offered.
            EXPECT_TRUE(offered.filter("mda/DX10").isEmpty());
            ASSERT_EQ(chain->GetCount(), 2);
            const auto effect = std::dynamic_pointer_cast<TLV2DSPPlugin>(chain->GetItem(1));
            ASSERT_NE(effect, nullptr);
            EXPECT_EQ(effect->GetURI(), "http://drobilla.net/plugins/mda/Overdrive");
            EXPECT_NE(effect->GetEffect(), nullptr);
            {
                // Rejecting the chooser ends the adding there: no parameter dialog follows, so one
                // step is done and the chain keeps its two plug-ins.
                TModalScript script({choose(false)});
                page->AddObjectOfClass(int(lv2 - classes.begin()));
                EXPECT_EQ(script.Done(), 1u);
            }
            EXPECT_EQ(chain->GetCount(), 2);
            // The page lets go of the chain while both still exist; the chain is emptied once the
            // page is gone.
            page->SetList(nullptr);
        }
        chain->Clear();
    }
    instance->Finalize();
    // Fetched while the instance pointer is still set. The shared end outlives the instance, so
    // the wait after the reset can confirm that the instance is really gone.
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10)));
}

} // namespace
