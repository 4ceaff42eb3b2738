#4000
Hall greets~
2 g 100
~
%echo% The hall greets you.
~
$~
