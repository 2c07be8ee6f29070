#pragma once
// The Qt panel: a widget that paints the panel face (platform/PanelFace.h) through the drawing
// surface. The panel colour is also the window colour of its palette, which Qt passes on to the
// children, so a control painted on the panel finds its ground there.
#include "platform/qt/Clickable.h"
#include "platform/Colors.h"
#include "platform/Controls.h"
#include "platform/PanelFace.h"

#include <QWidget>

class TPanel : public Clickable<QWidget> {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);

    using Settings = TPanelSettings;
    void applySettings(const TPanelSettings& settings);

    void SetBorderStyle(TBorderStyle style);
    void SetBevelOuter(TBevelCut cut);
    void SetBevelInner(TBevelCut cut);
    void SetBorderWidth(int width);
    void SetColor(const TColor& color);
    TBorderStyle BorderStyle() const { return borderStyle; }
    TBevelCut BevelOuter() const { return bevelOuter; }
    TBevelCut BevelInner() const { return bevelInner; }
    int BorderWidth() const { return borderWidth; }
    TColor Color() const { return color; }
    // Pixels between the client area's edge and the aligned children.
    int bevelAndBorder() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // What the shared layout code reads of a panel: its client origin and its align inset.
    void updateControlState();
    // The panel colour as the palette's window colour.
    void updatePalette();

    TBorderStyle borderStyle = bsNone;
    TBevelCut bevelOuter = bvRaised;
    TBevelCut bevelInner = bvNone;
    int borderWidth = 0;
    TColor color = clBtnFace;
};
