/*
 * Feeds "name=value" lines into the attribute form and reads them back through its edit controls.
 * A fixture list says which names are standard attributes and of what kind; a name not in it goes
 * into a table of other attributes. Each test fills the list first and then makes the form, since
 * the form is built from it.
 */
#include "GUI/Editors/EditAttributesForm.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/StringsAdapter.h"
#include "GUI/GUITestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

class EditAttributesFormTest : public testing::Test {
protected:
    // The list was created with the instance, so the fixture's hold on it ends before the instance
    // is released.
    void TearDown() override {
        fList.reset();
        ReleaseInstance(fInstance);
    }
    // The values are the options of the two drop-down kinds; the other kinds leave them empty.
    void Define(const QString& iName, TAttributeKind iKind, const QStringList& iValues = {}) {
        auto attribute = CreateObject<TStandardAttribute>(fInstance);
        attribute->SetName(iName);
        attribute->SetKind(iKind);
        for (const QString& value : iValues)
            attribute->GetValues()->Add(value);
        fList->Add(attribute);
    }
    std::unique_ptr<TEditAttributesForm> Form() {
        return std::unique_ptr<TEditAttributesForm>(
            CreateInstanceForm<TEditAttributesForm>(nullptr, fInstance, fList));
    }
    static IStringsPtr Lines(const QStringList& iLines) {
        auto result = std::make_shared<TStringsAdapter>();
        for (const QString& line : iLines)
            result->Add(line);
        return result;
    }
    static QStringList Texts(const IStringsPtr& iLines) {
        QStringList result;
        for (int i = 0; i < iLines->GetCount(); ++i)
            result << iLines->GetItem(i);
        return result;
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    // Uses fInstance in its initializer and so has to stay declared after it.
    std::shared_ptr<TStandardAttributeList> fList = CreateObject<TStandardAttributeList>(fInstance);
};

TEST_F(EditAttributesFormTest, EveryKindOfAttributeComesBackAsItWasGiven) {
    Define("Album", TAttributeKind::akSingleLine);
    Define("Genre", TAttributeKind::akDropDown, {"Pop", "Rock"});
    Define("Speed", TAttributeKind::akDropDownList, {"Slow", "Fast"});
    Define("Notes", TAttributeKind::akMultiLine);
    Define("Explicit", TAttributeKind::akCheck);
    Define("Released", TAttributeKind::akDate);
    Define("Intro", TAttributeKind::akTime);
    Define("Recorded", TAttributeKind::akDateTime);
    // Given in the order of the definitions with the unknown "Mood" last, because the lists are
    // compared with their order. "Jazz fusion" is not among the options of Genre: a plain
    // drop-down takes free text as well.
    const QStringList values = {
        "Album=Blue",   "Genre=Jazz fusion",   "Speed=Fast",     "Notes=two\nlines",
        "Explicit=yes", "Released=2024-02-29", "Intro=00:01:30", "Recorded=2023-12-31T23:59:58",
        "Mood=calm"};
    auto form = Form();
    form->SetValues(Lines(values));
    EXPECT_EQ(Texts(form->GetValues()), values);
    EXPECT_EQ(form->GetOtherAttributes()->rowCount(), 1) << "Mood is no standard attribute";

    // New values replace the old ones entirely, so neither Album nor Mood is left over. "1" ticks
    // the box, which is always given back as "yes".
    form->SetValues(Lines({"Explicit=1"}));
    EXPECT_EQ(Texts(form->GetValues()), QStringList({"Speed=Slow", "Explicit=yes"}))
        << "an option list stays on its first value; unticked pickers and boxes give nothing";
}

TEST_F(EditAttributesFormTest, AnOptionListValueOutsideTheListSelectsNothing) {
    Define("Speed", TAttributeKind::akDropDownList, {"Slow", "Fast"});
    auto form = Form();
    // An unknown value clears the selection, unlike a missing one, which leaves the first option
    // chosen. With nothing selected the attribute is left out, so "Medium" does not come back.
    form->SetValues(Lines({"Speed=Medium"}));
    EXPECT_EQ(qobject_cast<QComboBox*>(form->GetEditControl("Speed"))->currentIndex(), -1);
    EXPECT_TRUE(Texts(form->GetValues()).isEmpty());
}

TEST_F(EditAttributesFormTest, LabelsStopAt120PixelsAndNoDefinitionsSaySo) {
    // Made while the list is still empty; the definitions below are for the second form.
    auto empty = Form();
    EXPECT_NE(empty->GetAttributePanel()->findChild<QLabel*>("lblNoAttributes"), nullptr);

    // The names are long enough to need more than the label limit. The edit controls then share
    // one left edge at 144, which is 24 pixels past the 120 allowed for the label.
    for (int i = 0; i < 12; ++i)
        Define(QString("A rather long attribute name number %1").arg(i), TAttributeKind::akSingleLine);
    auto form = Form();
    form->resize(600, 500);
    form->show();
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(form->GetEditControl(QString("A rather long attribute name number %1").arg(i))->x(), 144);
}

} // namespace
