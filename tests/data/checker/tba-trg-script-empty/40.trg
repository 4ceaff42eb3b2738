#4000
A trigger with no script~
2 g 100
~
~
#4001
A script of a blank line~
0 g 100
~
 
~
#4002
Attached to nothing known~
7 g 100
~
%echo% Something stirs.
~
$~
