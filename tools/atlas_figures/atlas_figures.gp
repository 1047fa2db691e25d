# The worst and the mean pushes of every stage class against its pieces. Called by plot.sh with
# `data` (atlas_figures's output) and `output` (the SVG to write).
set terminal svg size 760,440 font "sans,13" background rgb "white"
set output output
set xlabel "pieces"
set ylabel "pushes"
set xrange [0.3:24.7]
set yrange [0:15]
set xtics 1,1,24
set ytics 0,2,14
set grid ytics lc rgb "#dddddd"
set key bottom center reverse Left samplen 1.5
set style fill solid 0.35 border
# The biggest dot, the most common worst of the 26 500 classes of 12 pieces, nearly fills its
# column; a lone class still shows.
dot(classes) = 0.3 + 2.4 * sqrt(classes / 12000.0)
plot data index 0 using 1:2:(dot($3)) with points pt 7 ps variable lc rgb "#d98880" \
       title "worst: a dot for each, its area the number of classes", \
     data index 1 using 1:3:2:6:5 with candlesticks whiskerbars 0.5 lc rgb "#2471a3" lw 1.2 \
       title "mean: the middle half of the classes, and the least and the most", \
     data index 1 using 1:4:4:4:4 with candlesticks lc rgb "#1b4f72" lw 2 notitle
