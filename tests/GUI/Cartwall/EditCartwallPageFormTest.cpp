/*
 * Checks the dialog that edits a page's play sequence through two lists, one with the carts in the
 * sequence and one with the rest. SetUp stores a sequence on the page before making the form,
 * whose lists are filled from it. The tests then move entries through the form's DragDrop, and
 * compare the list texts with what the page holds, which changes on Apply or OK.
 */
#include "GUI/Cartwall/EditCartwallPageForm.h"

#include "Classes/Lists/Strings.h"
#include "Classes/Object/Factory.h"
#include "GUI/GUITestSupport.h"
#include "Playout/Cartwall/CartwallItemList.h"
#include "Playout/CartwallFixtures.h"

#include <QListWidget>
#include <QPushButton>

#include <memory>

namespace {

// Carts A, B and C on a page whose sequence is C, A and the ID of a cart that has gone.
class EditCartwallPageFormTest : public CartwallFixture {
protected:
    // The missing ID is put between the two valid ones, so dropping it must also close the gap
    // without changing their order.
    void SetUp() override {
        CartwallFixture::SetUp();
        MakeCartwall(3, 1);
        fA = AddCart(QStringLiteral("A"), 0, 0);
        fB = AddCart(QStringLiteral("B"), 1, 0);
        fC = AddCart(QStringLiteral("C"), 2, 0);
        const IStringsPtr sequence = fInstance->GetFactory().CreateStrings();
        sequence->Add(CartwallItemID(fC));
        sequence->Add(QStringLiteral("{gone}"));
        sequence->Add(CartwallItemID(fA));
        fPage->SetSequence(sequence);
        fForm.reset(CreateInstanceForm<TEditCartwallPageForm>(nullptr, fInstance, fPage));
        fForm->show();
        ASSERT_TRUE(ProcessEventsUntil([&] { return fForm->isVisible(); }));
    }
    // The form goes first, then the carts held here, so that nothing of the test still refers to
    // them when the fixture takes the cartwall down.
    void TearDown() override {
        fForm.reset();
        QCoreApplication::processEvents();
        fA.reset();
        fB.reset();
        fC.reset();
        CartwallFixture::TearDown();
    }
    static QStringList Texts(QListWidget* iList) {
        QStringList result;
        for (int i = 0; i < iList->count(); ++i)
            result << iList->item(i)->text();
        return result;
    }
    // Turns the page's stored IDs into captions in sequence order. An ID that belongs to none of
    // the three carts is skipped silently, so a leftover one has to be caught by counting the
    // sequence itself.
    QStringList Written() {
        QStringList result;
        const IStringsPtr sequence = fPage->GetSequence();
        for (int i = 0; i < sequence->GetCount(); ++i) {
            const QString id = sequence->GetItem(i);
            for (const auto& cart : {fA, fB, fC})
                if (CartwallItemID(cart) == id)
                    result << cart->GetCaption();
        }
        return result;
    }
    // Drags the entry of iSource with the text onto iTarget: onto the entry iOnto, or below
    // the last entry when that is empty.
    bool Drag(QListWidget* iSource, const QString& iText, QListWidget* iTarget, const QString& iOnto = {}) {
        for (int i = 0; i < iSource->count(); ++i)
            if (iSource->item(i)->text() == iText)
                iSource->setCurrentRow(i);
        // Near the bottom of the viewport, below the few entries these tests use. An empty iOnto
        // matches no entry, so the point then stays here.
        QPoint point(5, iTarget->viewport()->height() - 2);
        for (int i = 0; i < iTarget->count(); ++i)
            if (iTarget->item(i)->text() == iOnto)
                point = iTarget->visualItemRect(iTarget->item(i)).center();
        return fForm->DragDrop(iTarget, iSource, point);
    }

    IAudioCartwallItemPtr fA, fB, fC;
    std::unique_ptr<TEditCartwallPageForm> fForm;
};

} // namespace

TEST_F(EditCartwallPageFormTest, TheListsSplitThePageByTheSequenceAndApplyWritesItBack) {
    EXPECT_EQ(Texts(fForm->GetSequenceList()), (QStringList{"C", "A"}));
    EXPECT_EQ(Texts(fForm->GetAvailableList()), (QStringList{"B"}));
    fForm->GetApplyButton()->click();
    EXPECT_EQ(fPage->GetSequence()->GetCount(), 2) << "the ID of the cart that has gone is dropped";
    EXPECT_EQ(Written(), (QStringList{"C", "A"}));
}

TEST_F(EditCartwallPageFormTest, DragsBetweenAndWithinTheListsFollowTheMouse) {
    QListWidget* sequence = fForm->GetSequenceList();
    QListWidget* available = fForm->GetAvailableList();
    EXPECT_TRUE(Drag(available, QStringLiteral("B"), sequence));
    EXPECT_EQ(Texts(sequence), (QStringList{"C", "A", "B"}));
    // Dropped onto an entry, the dragged one takes the place before it: B onto C turns C, A, B
    // into B, C, A.
    EXPECT_TRUE(Drag(sequence, QStringLiteral("B"), sequence, QStringLiteral("C")));
    EXPECT_EQ(Texts(sequence), (QStringList{"B", "C", "A"}));
    // A move within one list must take the entry out of its old place; B goes from the front to
    // the end and appears once.
    EXPECT_TRUE(Drag(sequence, QStringLiteral("B"), sequence));
    EXPECT_EQ(Texts(sequence), (QStringList{"C", "A", "B"}));
    EXPECT_TRUE(Drag(sequence, QStringLiteral("C"), available));
    EXPECT_EQ(Texts(sequence), (QStringList{"A", "B"}));
    EXPECT_EQ(Texts(available), (QStringList{"C"}));
    EXPECT_TRUE(Drag(available, QStringLiteral("C"), sequence, QStringLiteral("B")));
    EXPECT_EQ(Texts(sequence), (QStringList{"A", "C", "B"}));
    // The available list takes back only from the sequence; nothing from elsewhere.
    QListWidget stranger;
    stranger.addItem(QStringLiteral("X"));
    stranger.setCurrentRow(0);
    EXPECT_FALSE(fForm->DragDrop(available, available, QPoint(5, 5)));
    EXPECT_FALSE(fForm->DragDrop(sequence, &stranger, QPoint(5, 5)));
    EXPECT_EQ(Texts(sequence), (QStringList{"A", "C", "B"}));

    // The page still has its first sequence after all these drags, because they change the lists
    // alone.
    EXPECT_EQ(Written(), (QStringList{"C", "A"})) << "nothing is written before Apply or OK";
    fForm->GetOkButton()->click();
    EXPECT_EQ(fForm->result(), QDialog::Accepted);
    EXPECT_EQ(Written(), (QStringList{"A", "C", "B"}));
}
