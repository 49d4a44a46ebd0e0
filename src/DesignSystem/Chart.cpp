/*
 * Draws readings as a line over a shaded area, with a marker at the selected reading if the
 * options carry a selection. ChartElement observes the data, the palette and the selection, and
 * passes each change to Plot, which holds the Qt Charts objects. The pointer only writes an x into
 * the selection; the marker is then worked out from what the selection reads back.
 */
#include "DesignSystem/Chart.h"

#include "DesignSystem/Binding/Observer.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QMouseEvent>

#include <cmath>

namespace nelm {
namespace {

constexpr int yIntervals = 4;
constexpr int maximumLabels = 12;
constexpr int lastLabelRoom = 22;
constexpr int annotationPadding = 6;
constexpr int annotationRoom = 28;
constexpr Font annotationFont = Font(11).semibold();

// The stretches of readings between the gaps.
QList<QList<QPointF>> runs(const std::vector<ChartPoint>& points) {
    QList<QList<QPointF>> found;
    // True at the start, so that the first reading opens a stretch and last() has something to
    // return. Readings 3, 5, none, 4 give two stretches, of two points and of one. Gaps in a row
    // or at the ends add no empty stretch.
    bool broken = true;
    for (const ChartPoint& point : points) {
        if (point.y && broken)
            found.emplaceBack();
        if (point.y)
            found.last().append({point.x, *point.y});
        broken = !point.y;
    }
    return found;
}

// The least top that holds every point and puts the marks on round numbers.
double fittedMaximum(const std::vector<ChartPoint>& points) {
    double highest = 0;
    for (const ChartPoint& point : points)
        highest = std::max(highest, point.y.value_or(0));
    // No points, only gaps or nothing above zero. The logarithm below needs a positive number.
    if (highest == 0)
        return 1;
    // The power of ten at or below one interval, times the number of intervals. For a highest of
    // 70, one interval is 17.5, the power is 10 and this is 40. Step 2 then gives a top of 80,
    // with marks 20 apart.
    const double decade = std::pow(10, std::floor(std::log10(highest / yIntervals))) * yIntervals;
    for (const double step : {1.0, 2.0, 2.5, 5.0})
        if (step * decade >= highest)
            return step * decade;
    // Reached when even five times isn't enough: a highest of 35 starts from 4, passes 20 and ends
    // at 40.
    return 10 * decade;
}

QBrush areaBrush(ChartOptions::Fill fill) {
    if (fill == ChartOptions::Fill::flat)
        return Palette::accent.opacity(0.12).resolved();
    QLinearGradient gradient(0, 0, 0, 1);
    // The gradient runs over the bounding box of each area, from its own highest point to its
    // bottom, and not over the whole plot.
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, Palette::accent.opacity(0.2).resolved());
    gradient.setColorAt(1, Palette::accent.opacity(0.01).resolved());
    return gradient;
}

// Qt Charts draws a solid line segment by segment, with a notch at each bend. One endless dash is a path.
QPen linePen(double width) {
    QPen pen(Palette::accent.resolved(), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // Dash lengths count in pen widths, so the dash outlasts the line at any width in use.
    pen.setDashPattern({1e6, 1});
    return pen;
}

struct Marker {
    double x;
    QString text;

    // An Observer needs equality, and it skips the repaint while the pointer stays nearest to the
    // same reading.
    bool operator==(const Marker&) const = default;
};

class Plot : public QChartView {
public:
    Plot(QWidget* parent, ChartOptions options) : QChartView(parent), options_(std::move(options)) {
        // The element around it takes the pointer, and leaves the wheel to the page.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        // The view is a scroll area, whose viewport would otherwise be a stop, and one that keeps Tab.
        viewport()->setFocusPolicy(Qt::NoFocus);
        setRenderHint(QPainter::Antialiasing);
        setViewportUpdateMode(FullViewportUpdate);
        viewport()->setAutoFillBackground(false);
        chart()->setBackgroundVisible(false);
        chart()->setLocalizeNumbers(true);
        chart()->legend()->hide();
        chart()->layout()->setContentsMargins(0, 0, 0, 0);
        // The top strip is for the annotation, which is drawn above the plot area. The right one
        // is for the last label, which is centred on the edge and would otherwise be cut in half.
        chart()->setMargins({0, options_.selection ? annotationRoom : 0, lastLabelRoom, 0});
        chart()->addAxis(xAxis_, Qt::AlignBottom);
        chart()->addAxis(yAxis_, Qt::AlignLeft);
        xAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        yAxis_->setTickCount(yIntervals + 1);
        yAxis_->setLabelFormat("%.4g");
    }

    // The series are matched to the stretches first, so that each stretch has a pair at its own
    // index.
    void draw(const ChartData& data) {
        const auto stretches = runs(data.points);
        keepSeries(stretches.size());
        for (qsizetype index = 0; index < stretches.size(); ++index) {
            const auto [area, line] = series_[index];
            area->upperSeries()->replace(stretches[index]);
            line->replace(stretches[index]);
            // A reading between two gaps makes no line.
            line->setPointsVisible(stretches[index].size() == 1);
        }
        scaleX(data);
        // A maximum given with the data wins over the fitted one.
        yAxis_->setRange(0, data.maximum.value_or(fittedMaximum(data.points)));
        yAxis_->setTitleText(data.unit);
        // Last, because series that were just added have no pen or brush of ours yet.
        restyle();
    }

    // Colours and fonts are resolved to plain values here and don't follow the palette by
    // themselves, so this runs again when it turns dark or light.
    void restyle() {
        for (QValueAxis* axis : std::initializer_list<QValueAxis*>{xAxis_, yAxis_}) {
            axis->setLineVisible(false);
            axis->setTruncateLabels(false);
            axis->setGridLineColor(Palette::rule.opacity(0.7).resolved());
            axis->setLabelsFont(Font::caption.resolved());
            axis->setLabelsBrush(Palette::secondary.resolved());
            axis->setTitleFont(Font::caption.resolved());
            axis->setTitleBrush(Palette::secondary.resolved());
        }
        for (const auto& [area, line] : series_) {
            area->setPen(Qt::NoPen);
            area->setBrush(areaBrush(options_.fill));
            line->setPen(linePen(options_.lineWidth));
            line->setMarkerSize(options_.lineWidth);
        }
    }

    void mark(const std::optional<Marker>& marker) {
        marker_ = marker;
        viewport()->update();
    }

    // Turns a value on the x axis into a horizontal pixel. With an axis from 0 to 20 and a plot
    // area 400 wide starting at 40, the value 5 lands at 140.
    double position(double x) const {
        const QRectF area = chart()->plotArea();
        return area.left() + area.width() * (x - xAxis_->min()) / (xAxis_->max() - xAxis_->min());
    }

private:
    // An area's own outline would also run down its sides, so the line is a series apart.
    struct Series {
        QAreaSeries* area;
        QLineSeries* line;
    };

    void keepSeries(qsizetype count) {
        while (series_.size() > count) {
            // removeSeries() hands ownership back, so both have to be deleted here.
            const auto [area, line] = series_.takeLast();
            chart()->removeSeries(area);
            chart()->removeSeries(line);
            delete area;
            delete line;
        }
        while (series_.size() < count) {
            auto* area = new QAreaSeries(new QLineSeries);
            // The area doesn't own its upper line, so the line is made its child and goes with it.
            area->upperSeries()->setParent(area);
            series_.append({area, new QLineSeries});
            attach(area);
            attach(series_.last().line);
        }
    }

    void attach(QAbstractSeries* series) {
        // The chart has to know a series before an axis can be attached to it.
        chart()->addSeries(series);
        series->attachAxis(xAxis_);
        series->attachAxis(yAxis_);
    }

    void scaleX(const ChartData& data) {
        for (const QString& label : xAxis_->categoriesLabels())
            xAxis_->remove(label);
        // Without points the old range stays, and the axis has no labels.
        if (data.points.empty())
            return;
        const double first = data.points.front().x;
        // A single reading would give a range of no width, and position() divides by that width.
        const double last = data.points.back().x > first ? data.points.back().x : first + data.stride;
        // A long pause between two readings would otherwise crowd the axis.
        const double stride = data.stride * std::ceil((last - first) / data.stride / maximumLabels);
        xAxis_->setRange(first, last);
        // A category ends at the value of its label, so the first one has to begin below the first
        // reading.
        xAxis_->setStartValue(first - stride);
        // Labels stand on multiples of the stride, not on steps counted from the first reading:
        // from 3 to 17 with a stride of 5 they are 5, 10 and 15. Multiplying each time keeps
        // rounding errors from adding up.
        for (qint64 step = qCeil(first / stride); static_cast<double>(step) * stride <= last; ++step) {
            const double x = static_cast<double>(step) * stride;
            // The axis ignores a label it already has, so the label function must give a different
            // text for each value.
            xAxis_->append(options_.label(x), x);
        }
    }

    void drawForeground(QPainter* painter, const QRectF&) override {
        if (!marker_)
            return;
        const QRectF area = chart()->plotArea();
        const double x = position(marker_->x);
        painter->setPen(Palette::secondary.opacity(0.5).resolved());
        painter->drawLine(QLineF(x, area.top(), x, area.bottom()));

        painter->setFont(annotationFont.resolved());
        QRectF box(QPointF(),
                   painter->fontMetrics().size(0, marker_->text) + QSize(2, 2) * annotationPadding);
        box.moveBottom(area.top() - 4);
        // Centred on the line but kept inside the view: at x 290 in a view 300 wide, a box of 80
        // moves from 250 to 220. The outer limit comes last, so a box wider than the view starts
        // at the left edge.
        box.moveLeft(std::max(std::min(x - box.width() / 2, width() - box.width()), 0.0));
        painter->setPen(Qt::NoPen);
        painter->setBrush(Palette::wash.resolved());
        painter->drawRoundedRect(box, 5, 5);
        painter->setPen(Palette::ink.resolved());
        painter->drawText(box, Qt::AlignCenter, marker_->text);
    }

    ChartOptions options_;
    QCategoryAxis* xAxis_ = new QCategoryAxis;
    QValueAxis* yAxis_ = new QValueAxis;
    QList<Series> series_;
    std::optional<Marker> marker_;
};

class ChartElement : public Element {
public:
    ChartElement(Element* parent, Value<ChartData> data, const ChartOptions& options)
        : Element(parent), data_(std::move(data)), selection_(options.selection),
          plot_(new Plot(this, options)) {
        semantics.role = QAccessible::Chart;
        observe(this, data_, [this](const ChartData& shown) { plot_->draw(shown); });
        observe<bool>(this, &Palette::isDark, [this](bool) { plot_->restyle(); });
        // Without a selection the chart follows neither the pointer nor a marker.
        if (!selection_)
            return;
        setMouseTracking(true);
        // marker() reads the data as well as the selection, so new readings also move, rewrite or
        // remove the marker.
        observe<std::optional<Marker>>(
            this, [this] { return marker(); },
            [this](const std::optional<Marker>& shown) {
                plot_->mark(shown);
                // This is what a listener hears as the value of the chart.
                semantics.value = shown ? shown->text : QString();
            });
    }

private:
    Extent measure() override { return {.maximum = unbounded, .fillsHeight = true}; }
    // The chart asks for no height of its own, whatever the width.
    int measureHeight(int) override { return 0; }
    void arrange() override { plot_->setGeometry(rect()); }

    void mouseMoveEvent(QMouseEvent* event) override {
        // data_() returns a fresh value, so the points are kept here for as long as the iterator
        // points into them.
        const auto points = data_().points;
        // Points without a reading take part too, so over a gap the nearest one is chosen and the
        // marker disappears.
        const auto nearest = std::ranges::min_element(points, {}, [&](const ChartPoint& point) {
            return std::abs(plot_->position(point.x) - event->position().x());
        });
        if (selection_ && nearest != points.end())
            selection_->x.set(nearest->x);
    }

    void leaveEvent(QEvent*) override {
        if (selection_)
            selection_->x.set(std::nullopt);
    }

    // Its state may go before the pointer is seen to leave.
    void retired() override { selection_.reset(); }

    // The selected x must equal the x of a point exactly, which holds because the pointer copies
    // it from one. If new data no longer has that x, or no reading there, nothing is marked. An
    // empty selection equals no point.
    std::optional<Marker> marker() const {
        if (selection_)
            for (const auto selected = selection_->x.get(); const ChartPoint& point : data_().points)
                if (point.y && point.x == selected)
                    return Marker{point.x, selection_->annotation(*point.y)};
        return std::nullopt;
    }

    Value<ChartData> data_;
    std::optional<ChartSelection> selection_;
    Plot* plot_;
};

} // namespace

View Chart(Value<ChartData> data, ChartOptions options) {
    // Data and options are copied into the element, not moved, so the same view can build more
    // than one.
    return View([data = std::move(data), options = std::move(options)](const Context& context) {
        return new ChartElement(context.parent, data, options);
    });
}

} // namespace nelm
