/*
 * Checks the window that edits a station's advertising configuration. Each test builds the form on
 * the fixture's connection, which must hold the wanted level and stored value beforehand, as the
 * form shows what it finds on opening. Edits go into the form's own configuration and reach the
 * connection when they are applied.
 */
#include "DB/GUI/Scheduling/DBAdvertisingSettingsForm.h"
#include "DB/GUI/DBGUIFixtures.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

class DBAdvertisingSettingsFormTest : public DBGUIFixture {
protected:
    std::unique_ptr<TDBAdvertisingSettingsForm> Form() {
        return std::unique_ptr<TDBAdvertisingSettingsForm>(
            CreateInstanceForm<TDBAdvertisingSettingsForm>(nullptr, fInstance, fConnection));
    }
};

TEST_F(DBAdvertisingSettingsFormTest, ApplyWritesTheEditedConfigurationAsTheModelSavesIt) {
    auto form = Form();
    // The default has four blocks an hour, the count that the rise to six below starts from.
    EXPECT_EQ(form->lbBlocks->count(), 4) << "an empty value opens as the defaults";
    form->udBlockCount->setValue(6);
    // Rows count from 0 and blocks from 1, so row 1 edits block 2. The import sources work alike:
    // tab 2 is source 3.
    form->lbBlocks->setCurrentRow(1);
    form->edName->setText("Drive \"time\"");
    // Text that is not a number leaves the alias number at 0.
    form->edAliasNumber->setText("x7");
    form->tcImportSources->setCurrentIndex(2);
    form->edSourceFolder->setText("/srv/traffic");
    EXPECT_EQ(form->lbBlocks->item(1)->text(), "Block 2: Drive \"time\"\nInternal");
    EXPECT_EQ(form->GetConfig().Block(2).AliasNumber, 0) << "no number";
    form->btnApply->click();
    const QString stored = fConnection->GetStationConfigValue("AdvertisingConfig", "");
    EXPECT_EQ(stored, form->GetConfig().Save()->AsJSon(false, true));
    // The stored text is parsed again, so the quotes in the name have to survive both writing and
    // reading.
    const TDBAdvertisingConfig read(stored);
    EXPECT_EQ(read.GetBlockCount(), 6);
    EXPECT_EQ(read.Block(2).Name, "Drive \"time\"");
    EXPECT_EQ(read.ImportSource(3).SourceFolder, "/srv/traffic");

    // Back and forth between the sources shows each one's own values.
    form->tcImportSources->setCurrentIndex(0);
    EXPECT_EQ(form->edSourceFolder->text(), "");
    form->tcImportSources->setCurrentIndex(2);
    EXPECT_EQ(form->edSourceFolder->text(), "/srv/traffic");
}

TEST_F(DBAdvertisingSettingsFormTest, BelowTheAdministratorNothingIsChangedOrSaved) {
    fLevelConnection->SetGrantedLevel(TDBUserLevel::ulManager);
    auto form = Form();
    EXPECT_FALSE(form->btnOk->isEnabled());
    EXPECT_FALSE(form->btnApply->isEnabled());
    form->lbBlocks->setCurrentRow(0);
    EXPECT_FALSE(form->edName->isEnabled());
    EXPECT_FALSE(form->edSourceFolder->isEnabled());
    // Text set by code gets past the disabled field, so the form itself has to keep it out of the
    // configuration.
    form->edName->setText("Mine");
    EXPECT_EQ(form->GetConfig().Block(1).Name, "");
    // Drops the requests made while opening, so that the check sees only what Apply sends.
    fLevelConnection->ClearRequests();
    form->Apply();
    EXPECT_TRUE(Passed().isEmpty()) << Passed().join('\n').toStdString();
}

TEST_F(DBAdvertisingSettingsFormTest, AnUnreadableValueOpensAsTheDefaultsWithAWarning) {
    // The text breaks off after a key and so is not valid JSON. The form still opens with the four
    // default blocks but shows its warning.
    fConnection->SetStationConfigValue("AdvertisingConfig", "{\"Blocks\":");
    auto form = Form();
    EXPECT_EQ(form->lbBlocks->count(), 4);
    EXPECT_FALSE(form->lblWarning->isHidden());
}

} // namespace
