/*
 * Places widgets by an XML description and keeps the docked ones in place when their parent is
 * resized. BuildPanelLayout reads each element's bounds, margins and alignment, recurses into
 * containers and registers every control with the TDockLayout of its parent. That object is a
 * child of the parent widget, found again by later calls, and repeats its arrangement on each
 * Resize event. Arrange runs once all elements are registered, because bottom and right docking
 * start from the last one.
 */
#include "GUI/Controls/PanelLayout.h"

#include "Classes/Object/Exceptions.h"

#include <QEvent>
#include <QLabel>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace {

// Stands for a missing "Margin", which has to differ from 0 and from a negative number that must
// be refused.
constexpr int cUnset = std::numeric_limits<int>::min();

enum class TDock { dNone, dTop, dBottom, dLeft, dRight, dClient };

struct TDocked {
    // Becomes null when the widget is destroyed, and Arrange then passes over the entry.
    QPointer<QWidget> Control;
    TDock Dock = TDock::dNone;
    QMargins Margins;
};

// Docks the controls of one parent again whenever the parent changes its size.
class TDockLayout : public QObject {
public:
    explicit TDockLayout(QWidget* iParent) : QObject(iParent), fParent(iParent) {
        iParent->installEventFilter(this);
    }

    // One layout per parent: a second one would place its controls without regard to the area
    // taken by the first. The new object belongs to iParent.
    static TDockLayout& Of(QWidget* iParent) {
        for (QObject* child : iParent->children())
            if (auto* layout = dynamic_cast<TDockLayout*>(child))
                return *layout;
        return *new TDockLayout(iParent);
    }
    void Add(TDocked iDocked) { fDocked.push_back(std::move(iDocked)); }

    // Starts from the whole parent and cuts a strip off area for each docked control, so the order
    // of the five passes decides who gets the corners: top and bottom controls span the full
    // width, left and right ones fit between them.
    void Arrange() {
        QRect area = fParent->rect();
        const auto each = [&](TDock iDock, bool iBackwards,
                              const std::function<void(QWidget&, const QMargins&)>& iPlace) {
            const int count = int(fDocked.size());
            for (int step = 0; step < count; ++step) {
                const TDocked& docked = fDocked[std::size_t(iBackwards ? count - 1 - step : step)];
                if (docked.Control && docked.Dock == iDock)
                    iPlace(*docked.Control, docked.Margins);
            }
        };
        each(TDock::dTop, false, [&](QWidget& iControl, const QMargins& iM) {
            iControl.setGeometry(area.left() + iM.left(), area.top() + iM.top(),
                                 area.width() - iM.left() - iM.right(), iControl.height());
            area.setTop(area.top() + iM.top() + iControl.height() + iM.bottom());
        });
        // Walks backwards, so the last control listed lies at the edge and the order on screen
        // follows the description. QRect's bottom is the last row inside, hence the 1 added and
        // taken off: with area rows 0 to 99, height 20 and margins of 5, the control covers 75 to
        // 94 and area ends at 69.
        each(TDock::dBottom, true, [&](QWidget& iControl, const QMargins& iM) {
            const int top = area.bottom() + 1 - iM.bottom() - iControl.height();
            iControl.setGeometry(area.left() + iM.left(), top, area.width() - iM.left() - iM.right(),
                                 iControl.height());
            area.setBottom(top - iM.top() - 1);
        });
        each(TDock::dLeft, false, [&](QWidget& iControl, const QMargins& iM) {
            iControl.setGeometry(area.left() + iM.left(), area.top() + iM.top(), iControl.width(),
                                 area.height() - iM.top() - iM.bottom());
            area.setLeft(area.left() + iM.left() + iControl.width() + iM.right());
        });
        each(TDock::dRight, true, [&](QWidget& iControl, const QMargins& iM) {
            const int left = area.right() + 1 - iM.right() - iControl.width();
            iControl.setGeometry(left, area.top() + iM.top(), iControl.width(),
                                 area.height() - iM.top() - iM.bottom());
            area.setRight(left - iM.left() - 1);
        });
        // Client controls do not reduce the area, so several of them lie on top of each other.
        each(TDock::dClient, false,
             [&](QWidget& iControl, const QMargins& iM) { iControl.setGeometry(area.marginsRemoved(iM)); });
    }

protected:
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override {
        // The parent already has its new size when this event arrives. The event is not consumed,
        // and a container resized by Arrange lays out its own children through its own filter.
        if (iWatched == fParent && iEvent->type() == QEvent::Resize)
            Arrange();
        return QObject::eventFilter(iWatched, iEvent);
    }

private:
    QWidget* fParent;
    std::vector<TDocked> fDocked;
};

// Case matters; any other text gives dNone, and such a control keeps the bounds it was given.
TDock DockOf(const QString& iAlign) {
    if (iAlign == QLatin1String("Top"))
        return TDock::dTop;
    if (iAlign == QLatin1String("Bottom"))
        return TDock::dBottom;
    if (iAlign == QLatin1String("Left"))
        return TDock::dLeft;
    if (iAlign == QLatin1String("Right"))
        return TDock::dRight;
    if (iAlign == QLatin1String("Client") || iAlign == QLatin1String("Fill"))
        return TDock::dClient;
    return TDock::dNone;
}

// The attribute as a number, or iDefault when it is missing or not a number.
int NumberOf(ISXMLNode& iNode, const char* iName, int iDefault) {
    const QString name = QString::fromLatin1(iName);
    if (!iNode.HasAttribute(name))
        return iDefault;
    bool ok = false;
    // Surrounding blanks are accepted, but "12px" fails as a whole and gives iDefault.
    const int value = iNode.GetAttribute(name).trimmed().toInt(&ok);
    return ok ? value : iDefault;
}

int MarginOf(ISXMLNode& iNode, const char* iName, int iDefault) {
    const int value = NumberOf(iNode, iName, iDefault);
    if (value < 0)
        throw ERangeError(QStringLiteral("%1 must not be negative").arg(QString::fromLatin1(iName)));
    return value;
}

} // namespace

void BuildPanelLayout(QWidget* iParent, const QHash<QString, QWidget*>& iNamed,
                      const ISXMLNodeListPtr& iNodes, std::vector<QWidget*>* oCreated) {
    if (!iNodes)
        return;
    TDockLayout& layout = TDockLayout::Of(iParent);
    for (int index = 0; index < iNodes->GetCount(); ++index) {
        const ISXMLNodePtr node = iNodes->GetItem(index);
        const QString kind = node->GetNodeName();
        QWidget* control = nullptr;
        if (kind == QLatin1String("Container")) {
            control = new QWidget(iParent);
            if (oCreated)
                oCreated->push_back(control);
        } else if (kind == QLatin1String("Object")) {
            control = iNamed.value(node->GetAttribute(QStringLiteral("Name")), nullptr);
        }
        if (!control)
            continue;
        control->setParent(iParent);
        // Needed because setParent hides a widget, and a new child of a visible parent starts out
        // hidden.
        control->setVisible(true);
        const QRect bounds = control->geometry();
        const bool sized =
            node->HasAttribute(QStringLiteral("Width")) || node->HasAttribute(QStringLiteral("Height"));
        // A label with neither size attribute fits its text. The width and height are read after
        // this, while bounds keeps the earlier position.
        if (auto* label = qobject_cast<QLabel*>(control); label && !sized)
            label->adjustSize();
        control->setGeometry(NumberOf(*node, "Left", bounds.left()), NumberOf(*node, "Top", bounds.top()),
                             NumberOf(*node, "Width", control->width()),
                             NumberOf(*node, "Height", control->height()));
        // "Margin" sets all sides, each side's own attribute overrides it.
        std::optional<int> margin;
        if (const int value = NumberOf(*node, "Margin", cUnset); value != cUnset)
            margin = MarginOf(*node, "Margin", value);
        // The margins of an earlier layout are kept on the control itself. A side takes its own
        // attribute first, then "Margin", then the kept value: "Margin" 4 with "MarginLeft" 10
        // gives 10 on the left and 4 elsewhere, and a later description with just "MarginTop" 2
        // changes the top alone.
        const QMargins current = control->property("ondalisMargins").value<QMargins>();
        const auto side = [&](const char* iName, int iCurrent) {
            return MarginOf(*node, iName, margin.value_or(iCurrent));
        };
        const QMargins margins(side("MarginLeft", current.left()), side("MarginTop", current.top()),
                               side("MarginRight", current.right()), side("MarginBottom", current.bottom()));
        control->setProperty("ondalisMargins", QVariant::fromValue(margins));
        // Children are looked up in the same iNamed, so a named control can sit at any depth.
        if (kind == QLatin1String("Container"))
            BuildPanelLayout(control, iNamed, node->GetChildNodes(), oCreated);
        layout.Add({control, DockOf(node->GetAttribute(QStringLiteral("Align"))), margins});
    }
    layout.Arrange();
}
