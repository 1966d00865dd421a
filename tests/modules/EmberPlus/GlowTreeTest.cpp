/*
 * Feeds decoded node and parameter records into a TGlowTree and checks what it stores, announces
 * and refuses. The fixture stands in for both sides of the tree: its helpers deliver records as a
 * decoder would, and its callbacks record the enumeration requests, tree changes and value changes
 * that result. Each test builds its own fixture, so the counts start at zero.
 */
#include "modules/EmberPlus/GlowTree.h"

#include "Classes/TestSupport.h"
#include "modules/EmberPlus/GlowFixtures.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// A tree with a record of its events.
struct TTreeFixture {
    // The callbacks capture this, so a fixture has to stay where it was built: a copy's tree would
    // still write into the first one's records.
    TTreeFixture() {
        fTree.fOnEnumerateNode = [this](TGlowTree&, const TGlowPath& iPath) { fRequests << iPath; };
        fTree.fOnTreeChanged = [this](TGlowTree&) { ++fTreeChanges; };
        fTree.fOnParameterChanged = [this](TGlowTree&, TGlowTreeParameter& iParameter) {
            fValueChanges << iParameter.GetIDPath() + "=" + iParameter.GetValue();
        };
    }

    void Node(const TGlowPath& iPath, const QByteArray& iIdentifier) {
        fTree.NodeReceived(TGlowNode{iIdentifier, {}}, cGlowFieldIdentifier, iPath);
    }
    // iFields says which members of the record count. A caller that passes no value leaves out
    // cGlowFieldValue, so the default iValue is not taken for a real one.
    void Parameter(const TGlowPath& iPath, const QByteArray& iIdentifier, std::uint32_t iFields,
                   const TGlowValue& iValue = {}) {
        fTree.ParameterReceived(TGlowParameter{iIdentifier, {}, iValue}, iFields, iPath);
    }
    // Gives null both when the node is missing and when the node has no such parameter, so a test
    // can check absence without knowing the parent exists.
    TGlowTreeParameter* Find(const TGlowPath& iNodePath, std::uint32_t iNumber) {
        TGlowTreeNode* node = nullptr;
        TGlowTreeParameter* parameter = nullptr;
        if (fTree.GetRootNode().TryFindNodeByPath(iNodePath, node))
            node->TryFindParameterByNumber(iNumber, parameter);
        return parameter;
    }

    TGlowTree fTree;
    QList<TGlowPath> fRequests;
    int fTreeChanges = 0;
    QStringList fValueChanges;
};

TGlowValue RealValue(double iValue) {
    TGlowValue value;
    value.Type = TGlowValueType::gvtReal;
    value.Real = iValue;
    return value;
}

TEST(GlowTree, ANodeAndItsParameterGiveTheIdentifierPathAndEachNewNodeIsAskedForOnce) {
    TTreeFixture f;
    f.fTree.Enumerate();
    f.Node({1}, "A");
    f.Node({1}, "A"); // again: nothing new, no second request
    f.Parameter({1, 3}, "gain", cGlowFieldIdentifier | cGlowFieldValue, RealValue(9));
    // The empty path is the root's request, made by Enumerate; {1} comes from the first record of
    // node A.
    EXPECT_EQ(f.fRequests, (QList<TGlowPath>{{}, {1}}));
    TGlowTreeParameter* gain = f.Find({1}, 3);
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->GetIDPath(), "/A/gain");
    EXPECT_EQ(gain->GetPath(), (TGlowPath{1, 3}));
    EXPECT_EQ(gain->GetValue(), "9");
    // One change for node A and one for the parameter; the repeated node record added none.
    EXPECT_EQ(f.fTreeChanges, 2);

    // A record of the value alone updates a known parameter and is ignored for an unknown
    // one, as is a record whose parent is not in the tree.
    f.Parameter({1, 3}, QByteArray(), cGlowFieldValue, RealValue(12.5));
    // Without an identifier there is nothing to name a new parameter by, so number 4 is not
    // created.
    f.Parameter({1, 4}, QByteArray(), cGlowFieldValue, RealValue(1));
    f.Parameter({7, 1}, "lost", cGlowFieldIdentifier | cGlowFieldValue, RealValue(1));
    f.Node({7, 2}, "lost");
    EXPECT_EQ(gain->GetValue(), "12.5");
    EXPECT_EQ(f.Find({1}, 4), nullptr);
    EXPECT_EQ(f.fValueChanges, (QStringList{"/A/gain=9", "/A/gain=12.5"}));

    // An empty path finds the node itself; Clear empties the tree and says so.
    TGlowTreeNode* node = nullptr;
    ASSERT_TRUE(f.fTree.GetRootNode().TryFindNodeByPath({}, node));
    EXPECT_EQ(node, &f.fTree.GetRootNode());
    f.fTree.Clear();
    EXPECT_EQ(f.Find({1}, 3), nullptr);
    // Only Clear has been added to the earlier 2: neither the new value nor the ignored records
    // changed the tree's structure.
    EXPECT_EQ(f.fTreeChanges, 3);
}

TEST(GlowTree, ValueTextsByKindAndOnlyChangesAreAnnounced) {
    // Pins the decimal separator to a point, so that "0.5" below does not depend on the machine's
    // locale.
    const GlowFixture::TLocaleScope point(QLocale::c());
    TTreeFixture f;
    f.Node({1}, "A");
    f.Parameter({1, 1}, "p", cGlowFieldIdentifier);
    TGlowTreeParameter* p = f.Find({1}, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetValue(), "(unknown)");
    // A kind that has no text leaves the value as it is.
    TGlowValue octets;
    octets.Type = TGlowValueType::gvtOctets;
    octets.Bytes = "xy";
    f.Parameter({1, 1}, "p", cGlowFieldValue, octets);
    EXPECT_EQ(p->GetValue(), "(unknown)");

    TGlowValue integer;
    integer.Type = TGlowValueType::gvtInteger;
    // Lies below the 32-bit minimum of -2147483648, so a narrowing on the way to the text would
    // show.
    integer.Integer = -9000000000;
    TGlowValue text;
    text.Type = TGlowValueType::gvtString;
    text.Bytes = "Gr\xC3\xBC\xC3\x9F";
    TGlowValue boolean;
    boolean.Type = TGlowValueType::gvtBoolean;
    boolean.Boolean = true;
    const struct {
        TGlowValue Value;
        QString Text;
    } cases[] = {{integer, "-9000000000"},
                 {text, QString::fromUtf8("Grüß")},
                 {boolean, "true"},
                 {RealValue(0.5), "0.5"}};
    for (const auto& c : cases) {
        f.Parameter({1, 1}, "p", cGlowFieldValue, c.Value);
        EXPECT_EQ(p->GetValue(), c.Text);
    }
    f.Parameter({1, 1}, "p", cGlowFieldValue, RealValue(0.5)); // the same again
    // One announcement for each of the four cases. The identifier alone, the octets and the
    // repeated 0.5 gave none.
    EXPECT_EQ(f.fValueChanges.size(), 4);

    {
        // Reals are written with the locale's decimal separator.
        GlowFixture::TLocaleScope german(QLocale(QLocale::German, QLocale::Germany));
        f.Parameter({1, 1}, "p", cGlowFieldValue, RealValue(0.25));
        EXPECT_EQ(p->GetValue(), "0,25");
    }
}

TEST(GlowTree, ATakenIdentifierUnderAnotherNumberIsRefusedAndTheTreeStaysAsItWas) {
    TTreeFixture f;
    f.Node({1}, "A");
    f.Parameter({1, 1}, "gain", cGlowFieldIdentifier);
    EXPECT_EQ(ErrorOf([&] { f.Node({2}, "A"); }), "Node with ID A already exists");
    EXPECT_EQ(ErrorOf([&] {
                  f.Parameter({1, 2}, "gain", cGlowFieldIdentifier);
              }),
              "Parameter with ID gain already exists");
    // The opposite clash, a free identifier under a taken number, is made with AddNode directly,
    // because a record with the path {1} addresses the node already there.
    EXPECT_EQ(ErrorOf([&] { f.fTree.GetRootNode().AddNode(1, "B"); }), "Node with number 1 already exists");
    EXPECT_EQ(f.fTree.GetRootNode().GetNodes().size(), 1U);
    EXPECT_EQ(f.fTree.GetRootNode().GetNodes().front()->GetParameters().size(), 1U);
    // The refused node 2 must not leave an enumeration request behind.
    EXPECT_EQ(f.fRequests, (QList<TGlowPath>{{1}}));
}

} // namespace
