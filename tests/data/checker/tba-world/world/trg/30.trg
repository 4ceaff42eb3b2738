#3000
Crossroads signpost creaks~
2 g 100
~
* The signpost greets every traveller.
wait 1 sec
%echo% The signpost creaks in the wind.
~
$~
