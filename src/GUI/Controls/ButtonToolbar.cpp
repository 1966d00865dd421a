/*
 * Builds a row of skinned buttons on a host panel, one per enumeration value, and places them
 * again whenever the host is resized. Each button fills a panel of its own, and that panel carries
 * the width, margins and visibility. Setters either ask for a repaint, in which the button's skin
 * picks the look from the current flags, or call Arrange when the geometry changes. A click opens
 * the button's popup menu if it has one and otherwise goes to the handler. The list of buttons
 * gets its size once, in the constructor, so an ordinal stays valid as an index.
 */
#include "GUI/Controls/ButtonToolbar.h"

#include "Classes/Lists/BaseList.h"
#include "Classes/Object/Exceptions.h"
#include "GUI/Controls/SkinCategory.h"
#include "GUI/Forms/GUIContext.h"

#include <QEvent>
#include <QMenu>
#include <QWidget>

#include <algorithm>

TButtonToolbar::TButtonToolbar(QWidget* iPanel, const TEnumInfo& iType,
                               const TToolbarDescription& iDescription)
    : QObject(iPanel), fPanel(iPanel), fFullWidth(iDescription.FullWidth),
      fShowCaptions(iDescription.ShowCaptions) {
    // Any negative width selects the default, with the fraction cut off: a host 22 pixels high
    // gives 26. It is taken from the height at construction and does not follow later changes of
    // height.
    fDefaultWidth = iDescription.DefaultWidth >= 0 ? iDescription.DefaultWidth : int(fPanel->height() * 1.2);
    // Must come before the loop over the buttons, since Assign copies the fonts into each button's
    // skin. Later changes to fDefaultSkin do not reach those copies.
    for (int state = 0; state < EnumCount<TButtonState>(); ++state)
        fDefaultSkin.GetFont(TButtonState(state)).Size = iDescription.FontSize;
    const TGUIContext::TToolbarImages& images = TGUIContext::Get().ToolbarImages(
        iType.TypeName, iDescription.ImageSize, iDescription.ImagePrefix, iType.Keys);
    // Only bare pointers are kept; the image lists stay owned by the entry the context returned
    // and must outlive this toolbar.
    fEnabledImages = images.Enabled.get();
    fDisabledImages = images.Disabled.get();

    fButtons.resize(std::size_t(iType.Count()));
    for (int value = 0; value < iType.Count(); ++value) {
        const TToolbarButtonDescription described = std::size_t(value) < iDescription.Buttons.size()
                                                        ? iDescription.Buttons[std::size_t(value)]
                                                        : TToolbarButtonDescription();
        TButtonInfo& info = fButtons[std::size_t(value)];
        info.Value = value;
        info.Key = iType.Keys.at(value);
        info.NoImage = described.NoImage;
        info.Skin = std::make_unique<TALButtonSkin>();
        info.Skin->Assign(fDefaultSkin);
        info.DefaultCaption = described.Caption.isEmpty() ? info.Key : described.Caption;
        info.Align = described.Align;
        // A right-aligned button never fills, whatever its description says.
        info.FillWidth = described.FillWidth && described.Align == TToolbarButtonAlign::tbaLeft;
        // Top and bottom margins start at 0; only LoadSkin can set them.
        info.Margins = QMargins(described.MarginLeft, 0, described.MarginRight, 0);

        // Qt's parent chain owns the widgets: the host deletes this panel, and the panel deletes
        // its button.
        info.Panel = new QWidget(fPanel);
        info.Panel->resize(described.Width >= 0 ? described.Width : fDefaultWidth, fPanel->height());
        if (described.DoubleBuffered)
            info.Panel->setAttribute(Qt::WA_OpaquePaintEvent);
        info.Button = new TSkinnedButton(info.Panel);
        info.Button->setText(info.DefaultCaption);
        info.Button->setToolTip(info.DefaultCaption);
        info.Button->SetShowCaption(fShowCaptions || described.ShowCaption);
        info.Button->SetLayout(iDescription.Layout);
        // The ordinal doubles as the image index, and -1 stands for no glyph.
        info.Button->SetGlyphIndex(info.NoImage ? -1 : value);
        info.Button->SetImages(fEnabledImages);
        info.Button->setVisible(!described.PanelOnly);
        // Runs before each paint and reads the flags at that moment, which is why SetActive and
        // SetEnabled need only call update(). It captures the ordinal and looks the entry up again
        // through At.
        info.Button->SetOnBeforePaint([this, value](TSkinnedButton& iButton) {
            const TButtonInfo& button = At(value);
            button.Skin->HandleButton(iButton, button.Active, fEnabledImages, fDisabledImages);
        });
        connect(info.Button, &QAbstractButton::clicked, this, [this, value] { Clicked(value); });
    }
    fPanel->installEventFilter(this);
    Arrange();
}

TButtonToolbar::~TButtonToolbar() {
    if (fPanel)
        fPanel->removeEventFilter(this);
}

TButtonToolbar::TButtonInfo& TButtonToolbar::At(int iButton) {
    CheckListIndex(iButton, ButtonCount());
    return fButtons[std::size_t(iButton)];
}

const TButtonToolbar::TButtonInfo& TButtonToolbar::At(int iButton) const {
    CheckListIndex(iButton, ButtonCount());
    return fButtons[std::size_t(iButton)];
}

bool TButtonToolbar::GetEnabled(int iButton) const {
    return At(iButton).Button->isEnabled();
}

void TButtonToolbar::SetEnabled(int iButton, bool iValue) {
    At(iButton).Button->setEnabled(iValue);
    At(iButton).Button->update();
}

void TButtonToolbar::SetActive(int iButton, bool iValue) {
    At(iButton).Active = iValue;
    At(iButton).Button->update();
}

bool TButtonToolbar::GetVisible(int iButton) const {
    // isHidden tells whether the panel itself was hidden, so a button counts as visible even while
    // the host is not on screen yet. isVisible would give false then, and Arrange, which uses the
    // same test, would skip every panel.
    return !At(iButton).Panel->isHidden();
}

void TButtonToolbar::SetVisible(int iButton, bool iValue) {
    At(iButton).Panel->setVisible(iValue);
    // Hiding or showing a panel does not resize the host, so the event filter would not close or
    // open the gap.
    Arrange();
}

void TButtonToolbar::SetFullWidth(bool iValue) {
    fFullWidth = iValue;
    Arrange();
}

void TButtonToolbar::Clicked(int iButton) {
    TButtonInfo& info = At(iButton);
    // A menu replaces the handler: fOnButtonClick is not called for such a button. popup() returns
    // at once, without waiting for a choice.
    if (info.PopupMenu) {
        info.PopupMenu->popup(info.Button->mapToGlobal(info.Button->rect().bottomLeft()));
        return;
    }
    if (fOnButtonClick)
        fOnButtonClick(*this, iButton);
}

void TButtonToolbar::LoadSkin(IConfiguration& iConfig, const QStringList& iSections) {
    // The new height can already set off Arrange through the event filter, with the old margins;
    // the call at the end places everything by the final values.
    fPanel->setFixedHeight(
        iConfig.ReadIntegerEx(cSkinCategory, iSections, QStringLiteral("Height"), fPanel->height()));
    fFullWidth = iConfig.ReadOnOffEx(cSkinCategory, iSections, QStringLiteral("FullWidth"), fFullWidth);
    for (TButtonInfo& info : fButtons) {
        const auto readInteger = [&](const char* iKey, int iDefault) {
            return iConfig.ReadIntegerEx(cSkinCategory, iSections, info.Key + QString::fromLatin1(iKey),
                                         iDefault);
        };
        const auto readMargin = [&](const char* iKey, int iDefault) {
            const int value = readInteger(iKey, iDefault);
            // Raised before info.Margins is assigned, so a negative value does not leave this
            // button with a mix of old and new margins.
            if (value < 0)
                throw ERangeError(
                    QStringLiteral("%1%2 must not be negative").arg(info.Key, QString::fromLatin1(iKey)));
            return value;
        };
        info.Panel->setVisible(iConfig.ReadOnOffEx(
            cSkinCategory, iSections, info.Key + QStringLiteral("ButtonVisible"), !info.Panel->isHidden()));
        info.Margins = QMargins(readMargin("ButtonMarginLeft", info.Margins.left()),
                                readMargin("ButtonMarginTop", info.Margins.top()),
                                readMargin("ButtonMarginRight", info.Margins.right()),
                                readMargin("ButtonMarginBottom", info.Margins.bottom()));
        // Arrange overrides this width for a filling panel, and in full-width mode for the others
        // as well. The panel's height is left to Arrange too.
        info.Panel->resize(readInteger("ButtonWidth", info.Panel->width()), info.Panel->height());
        const QString caption = iConfig.ReadStringEx(
            cSkinCategory, iSections, info.Key + QStringLiteral("ButtonCaption"), info.Button->text());
        // Only the caption changes; the tool tip keeps the text given by the constructor.
        info.Button->setText(caption);
    }
    Arrange();
}

void TButtonToolbar::Arrange() {
    std::vector<TButtonInfo*> visible;
    for (TButtonInfo& info : fButtons)
        if (!info.Panel->isHidden())
            visible.push_back(&info);
    if (fFullWidth) {
        int width = fPanel->width();
        for (const TButtonInfo* info : visible)
            width -= info->Margins.left() + info->Margins.right();
        const int count = int(visible.size());
        // The first panels take one pixel more until the remainder is used up: 100 pixels for
        // three buttons without margins give 34, 33 and 33. Testing the count first avoids a
        // division by zero, and with less than one pixel per button the widths stay as they are.
        if (count >= 1 && width / count >= 1)
            for (int index = 0; index < count; ++index)
                visible[std::size_t(index)]->Panel->resize(width / count + (index < width % count ? 1 : 0),
                                                           visible[std::size_t(index)]->Panel->height());
    } else {
        // What the filling panel cannot have: all margins, its own included, and the widths of the
        // other panels. In a host of 300 with panels of 40 and 60 and no margins, it gets 200. The
        // other panels keep their widths.
        int others = 0;
        for (const TButtonInfo* info : visible)
            others +=
                info->Margins.left() + info->Margins.right() + (info->FillWidth ? 0 : info->Panel->width());
        for (TButtonInfo* info : visible)
            if (info->FillWidth)
                info->Panel->resize(std::max(0, fPanel->width() - others), info->Panel->height());
    }
    const int height = fPanel->height();
    // Expects the width to be settled already and sets only position and height: a host 30 high
    // with margins of 2 and 3 gives a panel 25 high at top 2. Margins larger than the host give a
    // height of 0, not a negative one.
    const auto place = [&](TButtonInfo& iInfo, int iLeft) {
        iInfo.Panel->setGeometry(iLeft, iInfo.Margins.top(), iInfo.Panel->width(),
                                 std::max(0, height - iInfo.Margins.top() - iInfo.Margins.bottom()));
        iInfo.Button->setGeometry(iInfo.Panel->rect());
    };
    int left = 0;
    for (TButtonInfo* info : visible)
        if (info->Align == TToolbarButtonAlign::tbaLeft) {
            // Margins add up and do not overlap: a panel 40 wide with margins of 5 and 3 sits at
            // 5, and the next one starts from 48.
            left += info->Margins.left();
            place(*info, left);
            left += info->Panel->width() + info->Margins.right();
        }
    int right = fPanel->width();
    // Runs backwards so that the last value ends at the right edge and the order from left to
    // right is kept: in a host of 200, panels of 30 and 50 without margins land at 120 and 150.
    for (auto it = visible.rbegin(); it != visible.rend(); ++it)
        if ((*it)->Align == TToolbarButtonAlign::tbaRight) {
            right -= (*it)->Margins.right() + (*it)->Panel->width();
            place(**it, right);
            right -= (*it)->Margins.left();
        }
}

bool TButtonToolbar::eventFilter(QObject* iWatched, QEvent* iEvent) {
    // Arrange changes only the child panels and buttons, never the host, so it does not set itself
    // off again. The event is passed on, and the host still handles its own resize.
    if (iWatched == fPanel && iEvent->type() == QEvent::Resize)
        Arrange();
    return QObject::eventFilter(iWatched, iEvent);
}
